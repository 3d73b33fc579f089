// Run-time class names, the exception trail and the error box.
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/ComObject.h"
#include "foundation/QVFunc.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestEnv.h"

namespace {

// Inherited() is written here but gets called on a CQVLeaf, so its trail entry shows whether
// QV_CATCH names the object's run-time class or the class the code stands in.
class CQVBase : public CComObject {
    QV_DECLARE_CLASS(CQVBase, CComObject)
public:
    void Inherited() { QV_TRY throw MakeException("boom"); QV_CATCH("Inherited") }
};

class CQVLeaf : public CQVBase {
    QV_DECLARE_CLASS(CQVLeaf, CQVBase)
};

// Passes the exception through `depth` catching methods, innermost first.
struct Chain : CComObject {
    // Calls itself until depth is 0, so Pass(n) puts n + 1 catching frames on the stack and each
    // adds one trail entry on the way out.
    void Pass(int depth) {
        // The try opens before the depth check, so the frame that throws also records itself; that
        // is where the extra entry comes from.
        QV_TRY
        if (depth == 0) throw MakeException("deep");
        Pass(depth - 1);
        QV_CATCH("Pass")
    }
};

class CQVInner : public CComObject {
    QV_DECLARE_CLASS(CQVInner, CComObject)
public:
    void Read() { QV_TRY throw MakeException("inner"); QV_CATCH("Read") }
};

class CQVOuter : public CComObject {
    QV_DECLARE_CLASS(CQVOuter, CComObject)
public:
    // The CQVInner temporary is destroyed during unwinding, before this catch runs, yet its entry
    // is read later by the test: a trail entry must not depend on the object it names.
    void ReadData() { QV_TRY CQVInner().Read(); QV_CATCH("ReadData") }
    void PassForeign() { QV_TRY throw std::runtime_error("foreign"); QV_CATCH("PassForeign") }
};

// Ends with the indent of the cause line, so the message follows directly; with an empty message
// the indent is left standing.
const std::string kHead = "内部的なエラーにより処理の実行に失敗しました。\n\n原因\n    ";
const std::string kTail = "\n再度処理を実行しても正常に動作しない場合は，サポートまでご連絡ください。";

}  // namespace

TEST(ComObject, RuntimeClassNamesMostDerivedClass) {
    CQVLeaf leaf;
    // Asking through a reference to the root class proves that the lookup is virtual.
    CComObject& asRoot = leaf;
    EXPECT_STREQ(asRoot.GetRuntimeClass()->m_lpszClassName, "CQVLeaf");
    EXPECT_EQ(CComObject::GetThisClass()->m_wSchema, 0xFFFFu);
    EXPECT_EQ(CComObject::GetThisClass()->m_pBaseClass, CObject::GetThisClass());
    EXPECT_TRUE(leaf.IsKindOf(CQVBase::GetThisClass()));
    EXPECT_FALSE(CComObject().IsKindOf(CQVBase::GetThisClass()));

    try {
        leaf.Inherited();
        // FAIL() returns from the test, so a call that throws nothing cannot pass unnoticed.
        FAIL();
    } catch (CQVException& e) {
        ASSERT_EQ(e.GetTrailCount(), 1);
        EXPECT_EQ(e.GetTrailItem(0).strClassName, "CQVLeaf");
        // The macro was given "Inherited" and adds the parentheses itself; direct AddTrail calls,
        // as in the tests below, pass them in the text.
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "Inherited()");
        EXPECT_EQ(e.GetMessage(), "boom");
        EXPECT_EQ(e.GetFlag(), 1);
    }
}

TEST(ComObject, ErrorBoxText) {
    platform::RecordingMessageBox box;
    // The box is declared before the scope that installs it, so it is still alive when the scope
    // ends.
    platform::ScopedMessageBoxService scope(&box);

    CQVException empty;
    empty.ShowMessage();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, kHead + "\n\n詳細情報\n" + kTail);
    EXPECT_EQ(box.shown[0].style, platform::MB_OK | platform::MB_ICONERROR);
    EXPECT_TRUE(box.shown[0].ownerActiveWindow);

    CQVException e;
    e.SetMessage("LPZARNDBA_SESSION NULL POINTER ERROR");
    e.AddTrail("CQVSisan", "Read()");
    e.AddTrail("CQVData", "ReadData()");
    e.ShowMessage();
    EXPECT_EQ(box.shown[1].text, kHead + "LPZARNDBA_SESSION NULL POINTER ERROR\n\n詳細情報\n"
                                         "    CQVSisan::Read()\n    CQVData::ReadData()\n" + kTail);
    // Showing the box uses the exception up: message and trail are both empty afterwards.
    EXPECT_EQ(e.GetMessage(), "");
    EXPECT_EQ(e.GetTrailCount(), 0);
}

TEST(ComObject, TrailItemBounds) {
    CQVException e;
    e.AddTrail("A", "f()");
    // Index 1 is one past the only entry and yields an empty item, while a negative index throws.
    EXPECT_EQ(e.GetTrailItem(1).strClassName, "");
    EXPECT_EQ(e.GetTrailItem(1).strMethod, "");
    EXPECT_THROW(e.GetTrailItem(-1), std::invalid_argument);
}

TEST(ComObject, CopyIsIndependent) {
    CQVException a;
    a.SetMessage("m");
    a.SetFlag(0);
    a.AddTrail("A", "one()");
    a.AddTrail("B", "two()");
    // The copy is taken before "C" is added, so the counts 2 and 3 show that the trails are not
    // shared.
    CQVException b(a);
    b.AddTrail("C", "three()");
    EXPECT_EQ(a.GetTrailCount(), 2);
    ASSERT_EQ(b.GetTrailCount(), 3);
    EXPECT_EQ(b.GetMessage(), "m");
    EXPECT_EQ(b.GetFlag(), 0);
    EXPECT_EQ(b.GetTrailItem(0).strClassName, "A");
    EXPECT_EQ(b.GetTrailItem(1).strMethod, "two()");
    CQVException c;
    c = b;
    EXPECT_EQ(c.GetTrailCount(), 3);
}

TEST(ComObject, TwentyOneCatchesReachTheHandlerInnermostFirst) {
    Chain chain;
    try {
        chain.Pass(20);  // 21 catching frames
        FAIL();
    } catch (CQVException& e) {
        EXPECT_EQ(e.GetTrailCount(), 21);
        EXPECT_EQ(e.GetMessage(), "deep");
    }
}

TEST(ComObjectDeathTest, TwentySecondCatchEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform::RecordingMessageBox box;
    // The statement runs in a child process. Pass(21) makes 22 catches, and the 22nd exits with
    // 255 instead of passing the exception on, so no handler is needed here.
    EXPECT_EXIT(
        {
            platform::SetMessageBoxService(&box);
            Chain chain;
            chain.Pass(21);
        },
        ::testing::ExitedWithCode(255), "");
}

TEST(ComObjectDeathTest, FullTrailShowsTheBoxBeforeExit) {
    // The box lists the 21 entries held; the recording service prints what it got.
    class Printing : public platform::IMessageBoxService {
        // What the child process records is lost to the parent, so the count travels over stderr,
        // where EXPECT_EXIT matches it.
        int Show(const platform::MessageBoxRequest& r) override {
            size_t n = 0;
            // The search leaves out the class name because Chain declares none of its own.
            for (size_t p = r.text.find("::Pass()"); p != std::string::npos; p = r.text.find("::Pass()", p + 1)) ++n;
            fprintf(stderr, "entries=%zu\n", n);
            return platform::IDOK;
        }
    } printing;
    // Pass(25) would make 26 catches, but the 22nd already ends the process, so the box lists 21.
    EXPECT_EXIT(
        {
            platform::SetMessageBoxService(&printing);
            Chain chain;
            chain.Pass(25);
        },
        ::testing::ExitedWithCode(255), "entries=21");
}

TEST(ComObject, TrailRunsInnermostFirstAndForeignExceptionsPassUntouched) {
    CQVOuter outer;
    try {
        outer.ReadData();
        FAIL();
    } catch (CQVException& e) {
        ASSERT_EQ(e.GetTrailCount(), 2);
        EXPECT_EQ(e.GetTrailItem(0).strClassName + "::" + e.GetTrailItem(0).strMethod, "CQVInner::Read()");
        EXPECT_EQ(e.GetTrailItem(1).strClassName + "::" + e.GetTrailItem(1).strMethod, "CQVOuter::ReadData()");
        EXPECT_EQ(e.GetMessage(), "inner");
    }
    // QV_CATCH lets a std::runtime_error through with its type intact; it is not turned into a
    // CQVException.
    EXPECT_THROW(outer.PassForeign(), std::runtime_error);
}

TEST(ComObject, ErrorBoxCaptionIsTheProgramTitle) {
    qvtest::TempDir root("errortitle");
    // The settings root must point at the temporary folder before SetProgramTitle runs, so that
    // the test works on settings of its own.
    qvtest::ScopedEnv env(platform::kSettingsRootEnv, root.path().string());
    ASSERT_EQ(SetProgramTitle("固定資産 連携", "固定資産"), 1);
    platform::RecordingMessageBox box;
    platform::ScopedMessageBoxService scope(&box);
    CQVException e;
    e.SetMessage("m");
    e.ShowMessage();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].caption, "固定資産 連携");
}
