// The fault list, and the callable instances that consult it.
#include <gtest/gtest.h>

#include <w16/w16.h>

#include "w16/kernel/faults.h"
#include "w16/kernel/procinstance.h"

namespace {

class FaultsTest : public ::testing::Test {
protected:
    // The fault list outlives a test, so it is reset here, which also happens when an assertion
    // ends the test early. Otherwise a fault set by one test would make calls fail in the next.
    void TearDown() override { w16::faults::SetForTesting(""); }
};

TEST_F(FaultsTest, EntriesMatchTheirOperationAndArgument) {
    // Blanks around an entry and the empty entry between two commas are ignored.
    w16::faults::SetForTesting("LoadBitmap:TOVARA3_DIB, MakeProcInstance ,,LoadString:1003");
    EXPECT_TRUE(w16::faults::ShouldFail("LoadBitmap", "TOVARA3_DIB"));
    EXPECT_TRUE(w16::faults::ShouldFail("LoadBitmap", "tovara3_dib"));
    EXPECT_FALSE(w16::faults::ShouldFail("LoadBitmap", "TOVARA2_DIB"));
    // An entry with an argument needs that argument; one without, like MakeProcInstance below,
    // matches whatever argument is given.
    EXPECT_FALSE(w16::faults::ShouldFail("LoadBitmap"));
    EXPECT_TRUE(w16::faults::ShouldFail("MakeProcInstance"));
    EXPECT_TRUE(w16::faults::ShouldFail("MakeProcInstance", "anything"));
    EXPECT_TRUE(w16::faults::ShouldFail("LoadString", "1003"));
    EXPECT_FALSE(w16::faults::ShouldFail("loadstring", "1003")) << "operation names are exact";
    EXPECT_FALSE(w16::faults::ShouldFail("LoadIcon", "TOVARA3_DIB"));
    // Setting the list replaces it: the entry that matched above is gone.
    w16::faults::SetForTesting("");
    EXPECT_FALSE(w16::faults::ShouldFail("MakeProcInstance"));
}

// The steps of 1 and 10 tell the procedures apart: a sum of 11 means that each ran once.
int calls = 0;
void ProcA() { calls += 1; }
void ProcB() { calls += 10; }
// Procedures reach the platform as FARPROC, whatever their own shape.
const FARPROC kProcA = reinterpret_cast<FARPROC>(&ProcA);
const FARPROC kProcB = reinterpret_cast<FARPROC>(&ProcB);

TEST_F(FaultsTest, ProcInstancesAreTheProceduresAndAreCounted) {
    // Counts are compared with this starting value, so instances made elsewhere in the process do
    // no harm.
    const size_t before = w16::LiveProcInstanceCount();
    const FARPROC a = MakeProcInstance(kProcA, 0x400);
    const FARPROC a2 = MakeProcInstance(kProcA, 0x400);
    const FARPROC b = MakeProcInstance(kProcB, 0x400);
    EXPECT_EQ(a, kProcA);
    calls = 0;
    // Cast back to the procedure's real type first, since calling through a different function
    // type is undefined.
    reinterpret_cast<void (*)()>(a)();
    reinterpret_cast<void (*)()>(b)();
    EXPECT_EQ(calls, 11) << "an instance calls its procedure";
    // Two instances of kProcA and one of kProcB: the same pointer made twice counts twice and
    // needs two frees.
    EXPECT_EQ(w16::LiveProcInstanceCount(), before + 3);
    FreeProcInstance(a);
    EXPECT_TRUE(w16::IsLiveProcInstance(kProcA)) << "made twice, freed once";
    FreeProcInstance(a2);
    FreeProcInstance(a2);  // freeing one that is no longer there is ignored
    EXPECT_FALSE(w16::IsLiveProcInstance(kProcA));
    FreeProcInstance(b);
    // Also shows that the surplus free of a2 took nothing off the count.
    EXPECT_EQ(w16::LiveProcInstanceCount(), before);
    EXPECT_EQ(MakeProcInstance(nullptr, 0x400), nullptr);
    FreeProcInstance(nullptr);
    EXPECT_EQ(w16::LiveProcInstanceCount(), before);
}

TEST_F(FaultsTest, MakeProcInstanceFailsWhenTold) {
    w16::faults::SetForTesting("MakeProcInstance");
    const size_t before = w16::LiveProcInstanceCount();
    EXPECT_EQ(MakeProcInstance(kProcA, 0x400), nullptr);
    // A call that was made to fail must not leave an instance counted.
    EXPECT_EQ(w16::LiveProcInstanceCount(), before);
}

}  // namespace
