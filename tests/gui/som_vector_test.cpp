/*
 * Exercises the growable pointer vector through its public calls and compares contents, capacity
 * and audible refusals. The fixture swaps the beep sink for a recorder before a test and puts the
 * earlier sink back afterwards, so a refusal shows up as a recorded tone: {1000, 1000} for a bad
 * index, {2000, 1000} for growth that cannot be allocated. Tests of successful operations end by
 * checking that no tone was recorded. The last test needs no sink and looks at the class name
 * reported through the root class.
 */
#include "gui/som_vector.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/beep.h"

namespace {

struct Tone {
  ULONG frequency;
  ULONG duration;
  bool operator==(const Tone&) const = default;
};

// At file scope because the sink receives two numbers and no context pointer. SetUp clears it,
// otherwise a test would see the tones of the one before.
std::vector<Tone> tones;

void RecordTone(ULONG frequency, ULONG duration) { tones.push_back({frequency, duration}); }

class SOMVectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tones.clear();
    previous = SetBeepSink(RecordTone);
  }
  void TearDown() override { SetBeepSink(previous); }

  // Reads up to Count(), not Capacity(), so one comparison checks both the length and the order.
  std::vector<SOMObject*> Elements(const SOMVector& v) {
    std::vector<SOMObject*> out;
    for (ULONG i = 0; i < v.Count(); ++i) out.push_back(v[i]);
    return out;
  }

  BeepSink previous = nullptr;
  // Elements are told apart by address. As fixture members they outlive the vectors, which are
  // locals of the test bodies.
  SOMObject a, b, c, o;
};

TEST_F(SOMVectorTest, NewVectorIsEmptyAndRemoveBeepsAtBadIndex) {
  SOMVector v;
  EXPECT_EQ(v.Count(), 0u);
  EXPECT_EQ(v[0], nullptr);
  EXPECT_TRUE(tones.empty()) << "operator[] out of range is silent";
  // Unlike the read above, removing at a bad index is audible as well as returning null.
  EXPECT_EQ(v.Remove(0), nullptr);
  EXPECT_EQ(tones, (std::vector<Tone>{{1000, 1000}}));
}

TEST_F(SOMVectorTest, CapacityGrowsInStepsOf32AndElementsKeepTheirOrder) {
  // Capacity after each append: 32 at the first, 64 at the second, then 64
  // until the count reaches 32, where the 33rd append makes it 96.
  SOMVector v;
  std::vector<SOMObject> objects(40);
  for (ULONG i = 0; i < objects.size(); ++i) {
    ASSERT_EQ(v.Append(&objects[i]), &objects[i]);
    // i counts from zero, so i = 32 is the 33rd append; the remaining appends up to the 40th stay
    // at 96.
    ULONG expected = i == 0 ? 32 : (i < 32 ? 64 : 96);
    EXPECT_EQ(v.Capacity(), expected) << "after append " << i + 1;
  }
  for (ULONG i = 0; i < objects.size(); ++i) EXPECT_EQ(v[i], &objects[i]);
  // Index 40 equals the count but lies below the capacity of 96: the count is the bound for reads.
  EXPECT_EQ(v[40], nullptr);
  EXPECT_TRUE(tones.empty());
}

TEST_F(SOMVectorTest, InsertAndRemovePositions) {
  struct Case {
    const char* name;
    ULONG index;
    std::vector<SOMObject*> expected;
  };
  // With two elements, index 2 equals the count and is still a valid insert position, meaning the
  // end.
  const Case cases[] = {
      {"front", 0, {&o, &a, &b}},
      {"middle", 1, {&a, &o, &b}},
      {"end", 2, {&a, &b, &o}},
  };
  for (const Case& test : cases) {
    SOMVector v;
    v.Append(&a);
    v.Append(&b);
    EXPECT_EQ(v.Insert(test.index, &o), &o) << test.name;
    EXPECT_EQ(Elements(v), test.expected) << test.name;
  }
  SOMVector v;
  v.Append(&a);
  v.Append(&b);
  v.Append(&c);
  EXPECT_EQ(v.Remove(1), &b);
  EXPECT_EQ(Elements(v), (std::vector<SOMObject*>{&a, &c}));
  EXPECT_TRUE(tones.empty());
}

TEST_F(SOMVectorTest, InsertPastTheCountIsRefusedWithTheBadIndexBeep) {
  SOMVector v;
  v.Append(&a);
  // One element makes 1 the last valid position, so 2 is refused and the contents stay as they
  // were.
  EXPECT_EQ(v.Insert(2, &o), nullptr);
  EXPECT_EQ(Elements(v), (std::vector<SOMObject*>{&a}));
  EXPECT_EQ(tones, (std::vector<Tone>{{1000, 1000}}));
}

TEST_F(SOMVectorTest, GrowthThatCannotBeAllocatedBeepsAndChangesNothing) {
  SOMVector v;
  v.Append(&a);
  // Rounding this up to the growth step does not fit in 32 bits.
  v.Increase(0xFFFFFFF0u);
  // The next multiple of 32 above 0xFFFFFFF0 is 0x100000000, one past the largest 32-bit value.
  // The capacity of 32 from the single append has to survive the refusal.
  EXPECT_EQ(tones, (std::vector<Tone>{{2000, 1000}}));
  EXPECT_EQ(v.Capacity(), 32u);
  EXPECT_EQ(Elements(v), (std::vector<SOMObject*>{&a}));
}

TEST_F(SOMVectorTest, CopiesAndAssignmentsAreIndependent) {
  SOMVector v;
  v.Append(&a);
  v.Append(&b);
  SOMVector copy(v);
  copy.Append(&c);
  EXPECT_EQ(Elements(v), (std::vector<SOMObject*>{&a, &b}));
  EXPECT_EQ(Elements(copy), (std::vector<SOMObject*>{&a, &b, &c}));
  EXPECT_EQ(copy.Capacity(), 64u);

  SOMVector assigned;
  assigned.Append(&o);
  // The target already holds an element, so this also shows that assignment replaces the old
  // contents instead of adding to them.
  assigned = copy;
  EXPECT_EQ(Elements(assigned), (std::vector<SOMObject*>{&a, &b, &c}));
  EXPECT_EQ(assigned.Capacity(), copy.Capacity());

  SOMVector& self = assigned;
  // Self-assignment must keep the elements; releasing the target's storage before copying from it
  // would lose them.
  assigned = self;
  EXPECT_EQ(Elements(assigned), (std::vector<SOMObject*>{&a, &b, &c}));
  EXPECT_TRUE(tones.empty());
}

TEST(SOMObjectTest, ClassNameIsTheDynamicTypeName) {
  SOMVector vector;
  SOMObject& asRoot = vector;
  EXPECT_STREQ(asRoot.ClassName(), "SOMVector");
  SOMObject root;
  EXPECT_STREQ(root.ClassName(), "SOMObject");
}

}  // namespace
