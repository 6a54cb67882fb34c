// SPDX-License-Identifier: MIT
// Long random runs of edits against a plain model of what the message must
// hold: names short and long, items that fit inside a field and items that
// do not, fixed and variable fields, and copies and flattening on the way.
// A copy is kept and edited in turn with the message it was copied from,
// and each must go on holding its own values.

#include <DataIO.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>


namespace {


// clang-format off
struct ModelField {
	std::string					name;
	type_code					type;
	bool						fixedSize;
	std::vector<std::string>	items;
};
// clang-format on

typedef std::vector<ModelField> Model;


class MessageModelTest : public testing::Test {
protected:
	std::string RandomBytes(size_t size)
	{
		std::string bytes(size, '\0');
		for (char& byte : bytes)
			byte = (char)fRandom();
		return bytes;
	}

	size_t Pick(size_t count) { return fRandom() % count; }

	std::string RandomName()
	{
		static const size_t kLengths[] = {1, 5, 14, 15, 16, 33, 40, 255};
		std::string name(kLengths[Pick(8)], 'a');
		for (char& c : name)
			c = 'a' + Pick(3);
		return name;
	}

	ModelField* Find(const std::string& name)
	{
		for (ModelField& field : fModel) {
			if (field.name == name)
				return &field;
		}
		return nullptr;
	}

	void Add()
	{
		std::string name = RandomName();
		ModelField* field = Find(name);
		// A name's type and fixedness follow from its length.
		bool fixedSize = name.size() % 2 == 0;
		type_code type = fixedSize ? 'FIXD' : B_RAW_TYPE;
		size_t size = fixedSize ? name.size() % 5 + 1 + (name.size() > 30) * 40
			: Pick(8) == 0		? 300 + Pick(300)
								: Pick(40);
		if (field != nullptr) {
			fixedSize = field->fixedSize;
			type = field->type;
			if (fixedSize)
				size = field->items[0].size();
		}
		std::string bytes = RandomBytes(size);

		ASSERT_EQ(fMessage.AddData(name.c_str(), type, bytes.data(),
					  bytes.size(), fixedSize),
			B_OK);
		if (field == nullptr)
			fModel.push_back(ModelField{name, type, fixedSize, {}});
		(field != nullptr ? field : &fModel.back())->items.push_back(bytes);
	}

	void Replace(ModelField& field)
	{
		int32 index = Pick(field.items.size());
		std::string bytes;
		if (Pick(4) == 0) {
			// The new value comes out of the field itself.
			const void* data;
			ssize_t size;
			int32 from = Pick(field.items.size());
			ASSERT_EQ(fMessage.FindData(field.name.c_str(), field.type, from,
						  &data, &size),
				B_OK);
			bytes = field.items[from];
			ASSERT_EQ(fMessage.ReplaceData(field.name.c_str(), field.type,
						  index, data, size),
				B_OK);
		} else {
			bytes = RandomBytes(field.fixedSize ? field.items[0].size()
					: Pick(3) == 0				? 200 + Pick(200)
												: Pick(30));
			ASSERT_EQ(fMessage.ReplaceData(field.name.c_str(), field.type,
						  index, bytes.data(), bytes.size()),
				B_OK);
		}
		field.items[index] = bytes;
	}

	void RemoveItem(size_t position)
	{
		ModelField& field = fModel[position];
		int32 index = Pick(field.items.size());
		ASSERT_EQ(fMessage.RemoveData(field.name.c_str(), index), B_OK);
		field.items.erase(field.items.begin() + index);
		if (field.items.empty())
			fModel.erase(fModel.begin() + position);
	}

	void Rename(ModelField& field)
	{
		std::string name = RandomName().substr(0, 40) + "-renamed";
		if (Find(name) != nullptr)
			return;
		ASSERT_EQ(fMessage.Rename(field.name.c_str(), name.c_str()), B_OK);
		field.name = name;
	}

	void Edit()
	{
		size_t step = Pick(20);
		if (fModel.empty() || step < 8) {
			Add();
			return;
		}
		size_t position = Pick(fModel.size());
		ModelField& field = fModel[position];
		if (step < 13)
			Replace(field);
		else if (step < 17)
			RemoveItem(position);
		else if (step < 18) {
			ASSERT_EQ(fMessage.RemoveName(field.name.c_str()), B_OK);
			fModel.erase(fModel.begin() + position);
		} else if (step < 19)
			Rename(field);
		else if (Pick(2) == 0) {
			BMessage copy(fMessage);
			fMessage = copy;
		} else
			SwapWithKept();
	}

	// The kept copy becomes the one edited, and the message the one kept
	// as it is, or a copy of the message is kept.
	void SwapWithKept()
	{
		if (Pick(2) == 0) {
			fKept = fMessage;
			fKeptModel = fModel;
			return;
		}
		BMessage message(fMessage);
		fMessage = fKept;
		fKept = message;
		std::swap(fModel, fKeptModel);
	}

	void ExpectModel(const BMessage& message) { ExpectModel(message, fModel); }

	void ExpectModel(const BMessage& message, const Model& model)
	{
		ASSERT_EQ(message.CountNames(B_ANY_TYPE), (int32)model.size());
		for (size_t i = 0; i < model.size(); i++) {
			const ModelField& field = model[i];
			SCOPED_TRACE(field.name);
			char* name;
			type_code type;
			int32 count;
			ASSERT_EQ(message.GetInfo(B_ANY_TYPE, i, &name, &type, &count),
				B_OK);
			ASSERT_EQ(name, field.name);
			ASSERT_EQ(type, field.type);
			ASSERT_EQ(count, (int32)field.items.size());
			bool fixedSize;
			ASSERT_EQ(message.GetInfo(field.name.c_str(), &type, &fixedSize),
				B_OK);
			ASSERT_EQ(fixedSize, field.fixedSize);
			for (int32 j = 0; j < count; j++) {
				const void* data;
				ssize_t size;
				ASSERT_EQ(message.FindData(name, type, j, &data, &size), B_OK);
				ASSERT_EQ(std::string((const char*)data, size), field.items[j])
					<< "item " << j;
				// Readers take the first value in place, as what it is.
				if (j == 0) {
					ASSERT_EQ((uintptr_t)data % 8, 0u);
				}
			}
		}
	}

	void ExpectModelAfterFlattening()
	{
		BMallocIO stream;
		ASSERT_EQ(fMessage.Flatten(&stream), B_OK);
		BMessage fromBuffer;
		ASSERT_EQ(fromBuffer.Unflatten((const char*)stream.Buffer()), B_OK);
		ExpectModel(fromBuffer);

		stream.Seek(0, SEEK_SET);
		BMessage fromStream;
		ASSERT_EQ(fromStream.Unflatten(&stream), B_OK);
		ExpectModel(fromStream);
	}

	// clang-format off
	std::mt19937	fRandom{20251224};
	BMessage		fMessage;
	Model			fModel;
	BMessage		fKept;
	Model			fKeptModel;
};
// clang-format on


} // namespace


TEST_F(MessageModelTest, RandomEditsKeepEveryValue)
{
	for (int round = 0; round < 3000; round++) {
		SCOPED_TRACE(round);
		ASSERT_NO_FATAL_FAILURE(Edit());
		ASSERT_NO_FATAL_FAILURE(ExpectModel(fMessage));
		ASSERT_NO_FATAL_FAILURE(ExpectModel(fKept, fKeptModel));
		if (round % 100 == 99) {
			ASSERT_NO_FATAL_FAILURE(ExpectModelAfterFlattening());
		}
	}
}
