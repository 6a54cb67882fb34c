// SPDX-License-Identifier: MIT
#include <ColumnListView.h>
#include <ColumnTypes.h>

#include <gtest/gtest.h>

#include <string.h>
#include <strings.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>


namespace {

// A sorted list checked against a plain model that places every added row
// the simple way: after the last sibling that does not sort after it. The
// list may place rows later and together; whatever it does, every read
// must see what the model holds. Keys come from a small set of texts that
// differ in case, in bytes past the sixteenth and in bytes above 127, so
// ties are everywhere; cells may be missing or of a type the column
// refuses, which sorts first.

const char* const kTexts[] = {"", "a", "A", "b", "B", "ab", "Ab", "aB", "ba",
	"abcdefghijklmnop", "ABCDEFGHIJKLMNOP", "abcdefghijklmnopq",
	"abcdefghijklmnoPQ", "abcdefghijklmnoQ", "abcdefghijklmno",
	"\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89", "e", "E"};
const int32 kTextCount = sizeof(kTexts) / sizeof(kTexts[0]);
const int32 kNoCell = -1;
const int32 kWrongCell = -2;


// A text column that compares as the kit's own does not: shorter first,
// then byte by byte, case counting.
class LengthColumn : public BStringColumn {
public:
	LengthColumn() :
		BStringColumn("length", 80, 10, 200, B_TRUNCATE_END)
	{
	}

	int CompareFields(BField* field1, BField* field2) override
	{
		const char* a = static_cast<BStringField*>(field1)->String();
		const char* b = static_cast<BStringField*>(field2)->String();
		if (strlen(a) != strlen(b))
			return strlen(a) < strlen(b) ? -1000 : 1000;
		return strcmp(a, b);
	}
};


// clang-format off
struct Node {
	BRow*				row;
	// Per field: a text index, kNoCell or kWrongCell.
	int32				cells[3];
	std::vector<Node*>	children;
};
// clang-format on


// clang-format off
struct SortKey {
	int32	field;
	bool	ascending;
};
// clang-format on


int
Sign(int value)
{
	return (value > 0) - (value < 0);
}


class SortedInsertTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fList = new BColumnListView(BRect(0, 0, 299, 199), "list",
			B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		fList->AddColumn(new BStringColumn("text", 80, 10, 200, B_TRUNCATE_END),
			0);
		fList->AddColumn(new LengthColumn, 1);
		fList->AddColumn(new BIntegerColumn("number", 60, 10, 200), 2);
	}

	void TearDown() override
	{
		delete fList;
		for (Node* node : fNodes)
			delete node;
	}

	BField* Cell(int32 field, int32 cell)
	{
		if (cell == kNoCell)
			return nullptr;
		bool number = field == 2;
		if (cell == kWrongCell)
			number = !number;
		// Numbers run below zero too; they order as the texts' indices.
		if (number)
			return new BIntegerField(cell == kWrongCell ? 7 : cell - 9);
		return new BStringField(cell == kWrongCell ? "x" : kTexts[cell]);
	}

	Node* NewNode(std::mt19937& random)
	{
		Node* node = new Node;
		node->row = new BRow(16.0f);
		for (int32 field = 0; field < 3; field++) {
			int32 pick = (int32)(random() % (kTextCount + 2));
			node->cells[field] = pick < kTextCount ? pick
				: pick == kTextCount			   ? kNoCell
												   : kWrongCell;
			BField* cell = Cell(field, node->cells[field]);
			if (cell != nullptr)
				node->row->SetField(cell, field);
		}
		fNodes.push_back(node);
		return node;
	}

	// The model's comparison, written out from what the columns say.
	int CompareCells(int32 field, int32 a, int32 b) const
	{
		bool hasA = a >= 0;
		bool hasB = b >= 0;
		if (!hasA || !hasB)
			return hasA - hasB;
		if (field == 0)
			return Sign(strcasecmp(kTexts[a], kTexts[b]));
		if (field == 2)
			return Sign(a - b);
		size_t lengthA = strlen(kTexts[a]);
		size_t lengthB = strlen(kTexts[b]);
		if (lengthA != lengthB)
			return lengthA < lengthB ? -1 : 1;
		return Sign(strcmp(kTexts[a], kTexts[b]));
	}

	int Compare(const Node* a, const Node* b) const
	{
		for (const SortKey& key : fKeys) {
			int result = CompareCells(key.field, a->cells[key.field],
				b->cells[key.field]);
			if (result != 0)
				return key.ascending ? result : -result;
		}
		return 0;
	}

	std::vector<Node*>& ChildrenOf(Node* parent)
	{
		return parent != nullptr ? parent->children : fTop;
	}

	void CollectAll(std::vector<Node*>& list, std::vector<Node*>& into)
	{
		for (Node* node : list) {
			into.push_back(node);
			CollectAll(node->children, into);
		}
	}

	Node* RandomNode(std::mt19937& random)
	{
		std::vector<Node*> all;
		CollectAll(fTop, all);
		return all.empty() ? nullptr : all[random() % all.size()];
	}

	Node* ParentOf(Node* node)
	{
		std::vector<Node*> all;
		CollectAll(fTop, all);
		for (Node* candidate : all) {
			auto& children = candidate->children;
			if (std::find(children.begin(), children.end(), node)
				!= children.end()) {
				return candidate;
			}
		}
		return nullptr;
	}

	// Adds a row as the model says one-by-one insertion places it; with
	// no sort key the index counts.
	void Add(std::mt19937& random, Node* parent)
	{
		Node* node = NewNode(random);
		std::vector<Node*>& siblings = ChildrenOf(parent);
		int32 index = (int32)(random() % (siblings.size() + 2)) - 1;
		fList->AddRow(node->row, index,
			parent != nullptr ? parent->row : nullptr);

		if (!fKeys.empty()) {
			auto place = std::upper_bound(siblings.begin(), siblings.end(),
				node, [this](Node* a, Node* b) { return Compare(a, b) < 0; });
			siblings.insert(place, node);
		} else if (index < 0 || index >= (int32)siblings.size())
			siblings.push_back(node);
		else
			siblings.insert(siblings.begin() + index, node);
	}

	void Sort(std::vector<Node*>& list)
	{
		std::stable_sort(list.begin(), list.end(),
			[this](Node* a, Node* b) { return Compare(a, b) < 0; });
		for (Node* node : list)
			Sort(node->children);
	}

	// Ignored, as by the list, while sorting is off.
	void SetSortColumn(int32 field, bool add, bool ascending)
	{
		if (!fSortingOn)
			return;
		if (!add)
			fKeys.clear();
		auto found = std::find_if(fKeys.begin(), fKeys.end(),
			[field](const SortKey& key) { return key.field == field; });
		if (found == fKeys.end())
			fKeys.push_back({field, ascending});
		else
			found->ascending = ascending;
		fList->SetSortColumn(fList->ColumnAt(field), add, ascending);
		Sort(fTop);
	}

	// A cell changed with SetField() and the row then told to move.
	void Edit(std::mt19937& random)
	{
		Node* node = RandomNode(random);
		if (node == nullptr)
			return;
		int32 field = (int32)(random() % 3);
		node->cells[field] = (int32)(random() % kTextCount);
		node->row->SetField(Cell(field, node->cells[field]), field);
		fList->UpdateRow(node->row);

		std::vector<Node*>& siblings = ChildrenOf(ParentOf(node));
		auto at = std::find(siblings.begin(), siblings.end(), node);
		bool inOrder = (at == siblings.begin() || Compare(*(at - 1), node) <= 0)
			&& (at + 1 == siblings.end() || Compare(node, *(at + 1)) <= 0);
		if (fKeys.empty() || inOrder)
			return;
		siblings.erase(at);
		siblings.insert(std::upper_bound(siblings.begin(), siblings.end(), node,
							[this](Node* a, Node* b) {
								return Compare(a, b) < 0;
							}),
			node);
	}

	void Remove(std::mt19937& random)
	{
		Node* node = RandomNode(random);
		if (node == nullptr)
			return;
		std::vector<Node*>& siblings = ChildrenOf(ParentOf(node));
		siblings.erase(std::find(siblings.begin(), siblings.end(), node));
		fList->RemoveRow(node->row);
		// The branch left with the row; its rows go bottom up.
		std::vector<Node*> branch{node};
		CollectAll(node->children, branch);
		std::reverse(branch.begin(), branch.end());
		for (Node* gone : branch) {
			delete gone->row;
			fNodes.erase(std::find(fNodes.begin(), fNodes.end(), gone));
			delete gone;
		}
	}

	void Check(std::vector<Node*>& list, Node* parent)
	{
		BRow* parentRow = parent != nullptr ? parent->row : nullptr;
		ASSERT_EQ(fList->CountRows(parentRow), (int32)list.size());
		for (size_t i = 0; i < list.size(); i++) {
			ASSERT_EQ(fList->RowAt((int32)i, parentRow), list[i]->row)
				<< "row " << i << " of " << list.size();
			ASSERT_EQ(fList->IndexOf(list[i]->row), (int32)i);
			Check(list[i]->children, list[i]);
		}
	}

	// A read of one row just after an add, as a caller may make at once.
	void Glance(std::mt19937& random, Node* parent)
	{
		std::vector<Node*>& siblings = ChildrenOf(parent);
		BRow* parentRow = parent != nullptr ? parent->row : nullptr;
		ASSERT_EQ(fList->CountRows(parentRow), (int32)siblings.size());
		if (siblings.empty())
			return;
		size_t i = random() % siblings.size();
		ASSERT_EQ(fList->RowAt((int32)i, parentRow), siblings[i]->row);
		ASSERT_EQ(fList->IndexOf(siblings[i]->row), (int32)i);
	}

	// clang-format off
	BColumnListView*	fList;
	std::vector<Node*>	fNodes;
	std::vector<Node*>	fTop;
	std::vector<SortKey> fKeys;
	bool				fSortingOn = true;
};
// clang-format on


// Runs of adds of every length between reads, into the top level and
// under rows, mixed with edits, removals, new sort orders and sorting
// switched off and on: the list always reads as the model.
TEST_F(SortedInsertTest, RowsLandWhereInsertingThemOneByOnePutsThem)
{
	std::mt19937 random(20240);
	SetSortColumn(0, false, true);
	SetSortColumn(1, true, false);

	const int32 kRunLengths[] = {1, 2, 7, 40, 300, 1500};
	for (int32 round = 0; round < 60; round++) {
		SCOPED_TRACE(round);
		int32 length = kRunLengths[random() % 6];
		Node* parent = random() % 4 == 0 ? RandomNode(random) : nullptr;
		for (int32 i = 0; i < length; i++) {
			// Now and then the run moves to another sibling list.
			if (random() % 50 == 0)
				parent = random() % 2 == 0 ? RandomNode(random) : nullptr;
			Add(random, parent);
			if (random() % 20 == 0) {
				ASSERT_NO_FATAL_FAILURE(Glance(random, parent));
			}
		}

		switch (random() % 8) {
			case 0:
				SetSortColumn((int32)(random() % 3), random() % 2 == 0,
					random() % 2 == 0);
				break;
			case 1:
				for (int32 i = 0; i < 5; i++)
					Edit(random);
				break;
			case 2:
				for (int32 i = 0; i < 5; i++)
					Remove(random);
				break;
			case 3:
				// The switch forgets the sort columns; the rows stay put.
				fSortingOn = random() % 2 == 0;
				fList->SetSortingEnabled(fSortingOn);
				fKeys.clear();
				break;
			default:
				break;
		}
		if (fKeys.empty() && random() % 2 == 0) {
			fSortingOn = true;
			fList->SetSortingEnabled(true);
			SetSortColumn((int32)(random() % 3), false, random() % 2 == 0);
		}
		if (round % 3 == 0) {
			ASSERT_NO_FATAL_FAILURE(Check(fTop, nullptr));
		}
	}
	ASSERT_NO_FATAL_FAILURE(Check(fTop, nullptr));
}


// Rows added before a cell changes were placed by what it held: the
// changed row ties with a row added after it, and stays before it.
TEST_F(SortedInsertTest, ACellChangedWhileRowsWaitCountsFromThen)
{
	fList->SetSortColumn(fList->ColumnAt(0), false, true);
	std::vector<BRow*> rows;
	for (const char* text : {"c", "a", "b", "a"}) {
		BRow* row = new BRow(16.0f);
		row->SetField(new BStringField(text), 0);
		fList->AddRow(row);
		rows.push_back(row);
	}
	rows[2]->SetField(new BStringField("a"), 0);
	fList->UpdateRow(rows[2]);

	std::vector<BRow*> expected = {rows[1], rows[3], rows[2], rows[0]};
	ASSERT_EQ(fList->CountRows(), 4);
	for (int32 i = 0; i < 4; i++)
		EXPECT_EQ(fList->RowAt(i), expected[i]) << i;
}


// Rows added and then dropped, re-added elsewhere, deleted or cleared
// before anything looks at the list leave nothing behind.
TEST_F(SortedInsertTest, RowsThatLeaveBeforeTheyArePlacedAreGone)
{
	fList->SetSortColumn(fList->ColumnAt(0), false, true);
	std::vector<BRow*> rows;
	for (const char* text : {"d", "b", "c", "a", "e"}) {
		BRow* row = new BRow(16.0f);
		row->SetField(new BStringField(text), 0);
		fList->AddRow(row);
		rows.push_back(row);
	}
	// "a" moves under "c" and "e" goes, all before any read.
	fList->AddRow(rows[3], rows[2]);
	delete rows[4];
	ASSERT_EQ(fList->CountRows(), 3);
	EXPECT_EQ(fList->RowAt(0), rows[1]);
	EXPECT_EQ(fList->RowAt(1), rows[2]);
	EXPECT_EQ(fList->RowAt(2), rows[0]);
	EXPECT_EQ(fList->RowAt(0, rows[2]), rows[3]);

	// A column taken out while rows wait sorts them before it goes.
	for (const char* text : {"z", "y"}) {
		BRow* row = new BRow(16.0f);
		row->SetField(new BStringField(text), 0);
		fList->AddRow(row);
	}
	BColumn* column = fList->ColumnAt(0);
	fList->RemoveColumn(column);
	delete column;
	ASSERT_EQ(fList->CountRows(), 5);
	EXPECT_STREQ(static_cast<BStringField*>(fList->RowAt(3)->GetField(0))
					 ->String(),
		"y");

	fList->SetSortColumn(fList->ColumnAt(1), false, true);
	for (int32 i = 0; i < 1000; i++) {
		BRow* row = new BRow(16.0f);
		row->SetField(new BIntegerField(i % 17), 2);
		fList->AddRow(row);
	}
	fList->Clear();
	EXPECT_EQ(fList->CountRows(), 0);
}

} // namespace
