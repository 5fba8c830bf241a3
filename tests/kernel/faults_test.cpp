// The fault list, and the callable instances that consult it.
#include <gtest/gtest.h>

#include <w16/w16.h>

#include "w16/kernel/faults.h"
#include "w16/kernel/procinstance.h"

namespace {

class FaultsTest : public ::testing::Test {
protected:
    void TearDown() override { w16::faults::SetForTesting(""); }
};

TEST_F(FaultsTest, EntriesMatchTheirOperationAndArgument) {
    w16::faults::SetForTesting("LoadBitmap:TOVARA3_DIB, MakeProcInstance ,,LoadString:1003");
    EXPECT_TRUE(w16::faults::ShouldFail("LoadBitmap", "TOVARA3_DIB"));
    EXPECT_TRUE(w16::faults::ShouldFail("LoadBitmap", "tovara3_dib"));
    EXPECT_FALSE(w16::faults::ShouldFail("LoadBitmap", "TOVARA2_DIB"));
    EXPECT_FALSE(w16::faults::ShouldFail("LoadBitmap"));
    EXPECT_TRUE(w16::faults::ShouldFail("MakeProcInstance"));
    EXPECT_TRUE(w16::faults::ShouldFail("MakeProcInstance", "anything"));
    EXPECT_TRUE(w16::faults::ShouldFail("LoadString", "1003"));
    EXPECT_FALSE(w16::faults::ShouldFail("loadstring", "1003")) << "operation names are exact";
    EXPECT_FALSE(w16::faults::ShouldFail("LoadIcon", "TOVARA3_DIB"));
    w16::faults::SetForTesting("");
    EXPECT_FALSE(w16::faults::ShouldFail("MakeProcInstance"));
}

intptr_t ProcA() { return 1; }
intptr_t ProcB() { return 2; }

TEST_F(FaultsTest, ProcInstancesAreTheProceduresAndAreCounted) {
    const size_t before = w16::LiveProcInstanceCount();
    const FARPROC a = MakeProcInstance(ProcA, 0x400);
    const FARPROC a2 = MakeProcInstance(ProcA, 0x400);
    const FARPROC b = MakeProcInstance(ProcB, 0x400);
    EXPECT_EQ(a, &ProcA);
    EXPECT_EQ(a(), 1);
    EXPECT_EQ(b(), 2);
    EXPECT_EQ(w16::LiveProcInstanceCount(), before + 3);
    FreeProcInstance(a);
    EXPECT_TRUE(w16::IsLiveProcInstance(ProcA)) << "made twice, freed once";
    FreeProcInstance(a2);
    FreeProcInstance(a2);  // freeing one that is no longer there is ignored
    EXPECT_FALSE(w16::IsLiveProcInstance(ProcA));
    FreeProcInstance(b);
    EXPECT_EQ(w16::LiveProcInstanceCount(), before);
    EXPECT_EQ(MakeProcInstance(nullptr, 0x400), nullptr);
    FreeProcInstance(nullptr);
    EXPECT_EQ(w16::LiveProcInstanceCount(), before);
}

TEST_F(FaultsTest, MakeProcInstanceFailsWhenTold) {
    w16::faults::SetForTesting("MakeProcInstance");
    const size_t before = w16::LiveProcInstanceCount();
    EXPECT_EQ(MakeProcInstance(ProcA, 0x400), nullptr);
    EXPECT_EQ(w16::LiveProcInstanceCount(), before);
}

}  // namespace
