// SPDX-License-Identifier: MIT
#include <ColumnListView.h>
#include <ColumnTypes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ColumnsTestSupport.h"


namespace {

// The list's bookkeeping checked against a plain tree kept beside it,
// through enough rows that they fill many blocks, under random insertions,
// removals, expansions and sorting.
// clang-format off
struct Node {
	BRow*				row;
	// In list order. These pointers own nothing; fNodes does.
	std::vector<Node*>	children;
	// Kept while an ancestor is collapsed, so the branch comes back as it was.
	bool				expanded = false;
};
// clang-format on


class ModelTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fList = new BColumnListView(BRect(0, 0, 299, 199), "list",
			B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		AddColumns(fList, {100});
		// Without sorting the list keeps the index each row is added at, which the plain tree
		// relies on.
		fList->SetSortingEnabled(false);
	}

	void TearDown() override
	{
		delete fList;
		for (Node* node : fNodes)
			delete node;
	}

	Node* NewNode(int32 height)
	{
		Node* node = new Node;
		BString name;
		name.SetToFormat("r%06d", fNext++);
		node->row = MakeRow({name.String()}, (float)height);
		fNodes.push_back(node);
		return node;
	}

	std::vector<Node*>& ChildrenOf(Node* parent)
	{
		// A reference, so callers change the tree itself through it.
		return parent != nullptr ? parent->children : fTop;
	}

	Node* Parent(Node* node)
	{
		for (Node* candidate : fNodes) {
			auto& children = candidate->children;
			if (std::find(children.begin(), children.end(), node)
				!= children.end()) {
				return candidate;
			}
		}
		return nullptr;
	}

	// Every node in the tree, parents first.
	void Collect(std::vector<Node*>& list, std::vector<Node*>& into)
	{
		for (Node* node : list) {
			into.push_back(node);
			Collect(node->children, into);
		}
	}

	// Walks the visible rows in screen order. top is shared by the whole recursion and ends just
	// past the last row.
	void Shown(std::vector<Node*>& list, int32 level,
		std::vector<std::pair<Node*, double>>& into, double& top)
	{
		for (Node* node : list) {
			into.push_back({node, top});
			// One pixel for the divider: rows of height 10, 15 and 10 start at 0, 11 and 27.
			top += node->row->Height() + 1;
			// A collapsed node hides its whole branch, whatever is expanded inside it.
			if (node->expanded)
				Shown(node->children, level + 1, into, top);
		}
	}

	void Insert(std::mt19937& random)
	{
		std::vector<Node*> all;
		Collect(fTop, all);
		Node* parent = nullptr;
		if (!all.empty() && random() % 3 == 0)
			parent = all[random() % all.size()];
		std::vector<Node*>& siblings = ChildrenOf(parent);
		int32 index = (int32)(random() % (siblings.size() + 3)) - 1;

		Node* node = NewNode(10 + (int32)(random() % 3) * 5);
		fList->AddRow(node->row, index,
			parent != nullptr ? parent->row : nullptr);
		if (index < 0 || index >= (int32)siblings.size())
			siblings.push_back(node);
		else
			siblings.insert(siblings.begin() + index, node);
	}

	void Remove(std::mt19937& random)
	{
		std::vector<Node*> all;
		Collect(fTop, all);
		if (all.empty())
			return;
		Node* node = all[random() % all.size()];
		// Has to be looked up before the node is erased from its siblings, since the search goes
		// through the children lists.
		Node* parent = Parent(node);
		auto& siblings = ChildrenOf(parent);
		siblings.erase(std::find(siblings.begin(), siblings.end(), node));
		// This only detaches the row; deleting it stays with the caller.
		fList->RemoveRow(node->row);

		// The branch left with the row; delete it bottom up.
		std::vector<Node*> branch{node};
		// Collect puts parents before their children, so reversing the list puts each child before
		// its parent.
		Collect(node->children, branch);
		std::reverse(branch.begin(), branch.end());
		for (Node* gone : branch) {
			delete gone->row;
			fNodes.erase(std::find(fNodes.begin(), fNodes.end(), gone));
			delete gone;
		}
	}

	void Toggle(std::mt19937& random)
	{
		std::vector<Node*> all;
		Collect(fTop, all);
		if (all.empty())
			return;
		Node* node = all[random() % all.size()];
		// Nodes without children are toggled too; children inserted under an expanded one later
		// count as shown at once.
		node->expanded = !node->expanded;
		fList->ExpandOrCollapse(node->row, node->expanded);
	}

	void Check(std::vector<Node*>& list, Node* parent)
	{
		BRow* parentRow = parent != nullptr ? parent->row : nullptr;
		ASSERT_EQ(fList->CountRows(parentRow), (int32)list.size());
		if (parent != nullptr) {
			// The latch depends on having children, not on being expanded.
			ASSERT_EQ(parentRow->HasLatch(), !list.empty());
		}
		for (size_t i = 0; i < list.size(); i++) {
			ASSERT_EQ(fList->RowAt((int32)i, parentRow), list[i]->row);
			ASSERT_EQ(fList->IndexOf(list[i]->row), (int32)i);
			Check(list[i]->children, list[i]);
		}
	}

	void CheckGeometry()
	{
		std::vector<std::pair<Node*, double>> shown;
		double top = 0;
		Shown(fTop, 0, shown, top);
		// Every seventh row is a sample; the running offsets still cover all rows before it.
		for (size_t i = 0; i < shown.size(); i += 7) {
			BRow* row = shown[i].first->row;
			double rowTop = shown[i].second;
			ASSERT_EQ(fList->RowAt(BPoint(0, rowTop)), row);
			// A row's bottom edge belongs to it. One of height 10 at 22 answers for 22 and 32, the
			// gap at 32.5 for none, and the next row starts at 33.
			ASSERT_EQ(fList->RowAt(BPoint(0, rowTop + row->Height())), row);
			ASSERT_EQ(fList->RowAt(BPoint(0, rowTop + row->Height() + 0.5f)),
				nullptr);
			BRect rect;
			ASSERT_TRUE(fList->GetRowRect(row, &rect));
			// Tops are whole numbers small enough for a float to hold exactly, so no tolerance is
			// needed.
			ASSERT_EQ(rect.top, rowTop);
		}
		// top is now the first offset below all rows, and 0 for an empty list; one pixel up is the
		// last row's bottom edge.
		ASSERT_EQ(fList->RowAt(BPoint(0, top)), nullptr);
		if (!shown.empty()) {
			ASSERT_EQ(fList->RowAt(BPoint(0, top - 1)),
				shown.back().first->row);
		}
	}

	// clang-format off
	BColumnListView*	fList;
	// Owns every node now in the tree, at any depth.
	std::vector<Node*>	fNodes;
	std::vector<Node*>	fTop;
	int32				fNext = 0;
};
// clang-format on


TEST_F(ModelTest, BookkeepingMatchesAPlainTree)
{
	// The fixed seed makes each run repeat the same steps.
	std::mt19937 random(7);
	for (int32 round = 0; round < 12; round++) {
		SCOPED_TRACE(round);
		for (int32 i = 0; i < 300; i++) {
			// Seven in ten steps insert, one removes a whole branch and two toggle, so the tree
			// tends to grow.
			int32 choice = (int32)(random() % 10);
			if (choice < 7)
				Insert(random);
			else if (choice < 8)
				Remove(random);
			else
				Toggle(random);
		}
		// A failed ASSERT leaves only the helper it is in; this wrapper makes it end the test as
		// well.
		ASSERT_NO_FATAL_FAILURE(Check(fTop, nullptr));
		ASSERT_NO_FATAL_FAILURE(CheckGeometry());
	}
}


// Thousands of top-level rows: sorted insertion, removal from the middle
// and sorting again keep the order and the offsets.
TEST_F(ModelTest, ManyRowsStaySortedAndFindable)
{
	fList->SetSortingEnabled(true);
	fList->SetSortColumn(fList->ColumnAt(0), false, true);

	std::mt19937 random(11);
	std::vector<std::string> names;
	for (int32 i = 0; i < 6000; i++) {
		BString name;
		// Eight digits is a minimum and values can have ten, so names order as text and not as
		// numbers, in the list as in std::sort.
		name.SetToFormat("n%08u", (unsigned)random());
		names.push_back(name.String());
		fList->AddRow(MakeRow({name.String()}));
	}
	std::sort(names.begin(), names.end());
	ASSERT_EQ(Names(fList), names);

	for (int32 i = 0; i < 1000; i++) {
		int32 index = (int32)(random() % names.size());
		BRow* row = fList->RowAt(index);
		ASSERT_EQ(NameOf(row), names[index]);
		fList->RemoveRow(row);
		delete row;
		names.erase(names.begin() + index);
	}
	ASSERT_EQ(Names(fList), names);

	for (size_t i = 0; i < names.size(); i += 97) {
		// Rows are 16 high plus a divider, so row i starts at 17 * i: for i = 97 that is 1649, and
		// 1652 lies inside it.
		BRow* row = fList->RowAt(BPoint(0, 17.0f * i + 3));
		ASSERT_EQ(NameOf(row), names[i]);
		ASSERT_EQ(fList->IndexOf(row), (int32)i);
	}

	fList->SetSortColumn(fList->ColumnAt(0), false, false);
	// Rows with equal names cannot upset this, as only the names are compared.
	std::reverse(names.begin(), names.end());
	ASSERT_EQ(Names(fList), names);
	ASSERT_EQ(NameOf(fList->RowAt(BPoint(0, 17.0f * 4321))), names[4321]);
}

} // namespace
