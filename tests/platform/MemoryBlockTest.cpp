#include "platform/MemoryBlock.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::MemoryBlock;

namespace {

std::string Contents(const MemoryBlock& block) {
    return std::string(reinterpret_cast<const char*>(block.Data()), block.Size());
}

} // namespace

TEST(MemoryBlock, IntegersAreStoredInHostOrderAtTheirOffsets) {
    auto block = MemoryBlock::Create(10);
    ASSERT_TRUE(block);
    block->SetInt16Value(0, -2);
    block->SetInt32Value(3, -123456789);
    block->SetInt16Value(8, 0x1234);

    const std::int16_t a = -2;
    const std::int32_t b = -123456789;
    const std::int16_t c = 0x1234;
    std::uint8_t expected[10] = {};
    std::memcpy(expected, &a, 2);
    std::memcpy(expected + 3, &b, 4);
    std::memcpy(expected + 8, &c, 2);
    EXPECT_EQ(0, std::memcmp(block->Data(), expected, sizeof expected));

    EXPECT_EQ(block->Int16Value(0), -2);
    EXPECT_EQ(block->Int32Value(3), -123456789);
    EXPECT_EQ(block->Int16Value(8), 0x1234);
    EXPECT_EQ(block->Byte(2), 0);
}

TEST(MemoryBlock, AccessesOutsideTheBlockTouchNothing) {
    auto block = MemoryBlock::Create(6);
    ASSERT_TRUE(block);
    for (std::size_t i = 0; i < 6; ++i)
        block->SetByte(i, static_cast<std::uint8_t>(0xA0 + i));
    const std::string before = Contents(*block);

    block->SetInt16Value(5, 0x7777);    // one byte would land outside
    block->SetInt32Value(3, 0x7777777); // likewise
    block->SetByte(6, 1);
    block->SetInt32Value(SIZE_MAX - 1, 1); // an offset that overflows when added to
    block->SetPString(4, "ab");            // length byte and two bytes need three
    EXPECT_EQ(Contents(*block), before);

    EXPECT_EQ(block->Byte(6), 0);
    EXPECT_EQ(block->Int16Value(5), 0);
    EXPECT_EQ(block->Int32Value(SIZE_MAX), 0);
    EXPECT_EQ(block->PString(6), "");
}

TEST(MemoryBlock, LengthPrefixedStrings) {
    auto block = MemoryBlock::Create(300);
    ASSERT_TRUE(block);
    const std::string name("\x83\x6b\x83\x7c\0x", 6);
    block->SetPString(6, name);
    EXPECT_EQ(block->Byte(6), 6);
    EXPECT_EQ(block->PString(6), name);

    // 255 bytes is the most a length byte can say; one more is refused whole.
    block->SetPString(10, std::string(255, 'a'));
    EXPECT_EQ(block->PString(10), std::string(255, 'a'));
    block->SetPString(10, std::string(256, 'b'));
    EXPECT_EQ(block->PString(10), std::string(255, 'a'));

    // A length byte that claims more than the block holds gives what is there.
    block->SetByte(297, 9);
    block->SetByte(298, 'x');
    block->SetByte(299, 'y');
    EXPECT_EQ(block->PString(297), "xy");
}
