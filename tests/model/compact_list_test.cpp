#include "model/compact_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using TList = TCompactList<std::unique_ptr<int>>;

std::vector<int> Values(const TList& list)
{
    std::vector<int> values;
    for (const auto& entry : list)
        values.push_back(entry ? *entry : -1);
    return values;
}

void Fill(TList& list, int from, int to)
{
    for (int i = from; i < to; ++i)
        list.push_back(std::make_unique<int>(i));
}

// A list in its owner's room and one of its own behave alike: the entries keep their order as
// the list grows past its room, and inserts and erases anywhere move only what they must.
TEST(CompactList, EditsKeepOrderInRoomAndPastIt)
{
    for (bool room : { true, false }) {
        SCOPED_TRACE(room ? "in room" : "own slots");
        TList::TRoom<3> slots;
        TList list;
        if (room)
            list.UseRoom(slots);
        Fill(list, 0, 3);
        EXPECT_EQ(list.capacity(), room ? 3u : 4u);
        Fill(list, 3, 7);
        EXPECT_EQ(Values(list), (std::vector<int>{ 0, 1, 2, 3, 4, 5, 6 }));

        list.insert(list.begin(), std::make_unique<int>(10));
        list.insert(list.end(), std::make_unique<int>(11));
        list.insert(list.begin() + 4, std::make_unique<int>(12));
        EXPECT_EQ(Values(list), (std::vector<int>{ 10, 0, 1, 2, 12, 3, 4, 5, 6, 11 }));

        list.erase(list.begin());
        list.erase(list.begin() + 3, list.begin() + 6);
        list.erase(list.end() - 1);
        EXPECT_EQ(Values(list), (std::vector<int>{ 0, 1, 2, 5, 6 }));

        list.resize(2);
        list.resize(3);
        EXPECT_EQ(Values(list), (std::vector<int>{ 0, 1, -1 }));
        EXPECT_THROW(list.at(3), std::out_of_range);
        list.clear();
        EXPECT_TRUE(list.empty());
    }
}

// A list moved out of its owner's room takes the entries, not the room; the room stays with the
// list it was lent to, which can fill it again.
TEST(CompactList, MoveOutOfRoomTakesTheEntries)
{
    TList::TRoom<4> slots;
    TList lent;
    lent.UseRoom(slots);
    Fill(lent, 0, 2);
    TList taken(std::move(lent));
    EXPECT_EQ(Values(taken), (std::vector<int>{ 0, 1 }));
    EXPECT_NE(static_cast<const void*>(taken.data()), static_cast<const void*>(&slots));
    EXPECT_TRUE(lent.empty());
    Fill(lent, 5, 7);
    EXPECT_EQ(static_cast<const void*>(lent.data()), static_cast<const void*>(&slots));

    TList own;
    Fill(own, 0, 3);
    const auto* slots_of_own = own.data();
    taken = std::move(own);
    EXPECT_EQ(taken.data(), slots_of_own);
    EXPECT_EQ(Values(taken), (std::vector<int>{ 0, 1, 2 }));
    lent.clear();
}

// Shrinking gives back the slots past the entries, keeping them in order; a list in its owner's
// room keeps the room, and an emptied list of its own keeps no slots.
TEST(CompactList, ShrinkingKeepsTheEntriesAndTheRoom)
{
    TList::TRoom<4> slots;
    TList lent;
    lent.UseRoom(slots);
    Fill(lent, 0, 2);
    lent.shrink_to_fit();
    EXPECT_EQ(static_cast<const void*>(lent.data()), static_cast<const void*>(&slots));
    EXPECT_EQ(lent.capacity(), 4u);

    Fill(lent, 2, 5);
    EXPECT_EQ(lent.capacity(), 8u);
    lent.shrink_to_fit();
    EXPECT_EQ(lent.capacity(), 5u);
    EXPECT_EQ(Values(lent), (std::vector<int>{ 0, 1, 2, 3, 4 }));
    lent.push_back(std::make_unique<int>(5));
    EXPECT_EQ(Values(lent), (std::vector<int>{ 0, 1, 2, 3, 4, 5 }));

    lent.clear();
    lent.shrink_to_fit();
    EXPECT_EQ(lent.capacity(), 0u);
    EXPECT_EQ(lent.data(), nullptr);
    Fill(lent, 7, 8);
    EXPECT_EQ(Values(lent), (std::vector<int>{ 7 }));
}

}
