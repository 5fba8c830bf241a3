// A protected saver as the user meets it, through the real programs on the headless display: the unlock
// prompt that the first ending input brings up, the right password in either letter case, the notice of a
// wrong one and the saver running on after it, cancel, the commands the prompt refuses, and what follows a
// no for the next input.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host_run.h"
#include "image.h"
#include "protected_profile.h"
#include "window_dump.h"

namespace {

using namespace e2e;
using support::HeadlessRun;
using support::Outcome;
using support::U8;

constexpr int kScreenWidth = 640;  // the headless screen's size unless W16_SCREEN says otherwise
constexpr int kScreenHeight = 480;

// The system's icons, by a colour that only each of them has: the exclamation mark's yellow triangle and the
// stop sign's red.
constexpr uint32_t kExclamationYellow = 0xFFFF00;
constexpr uint32_t kStopRed = 0xFF0000;

// The top-level dialogs of a dump, front first: the notice over the prompt.
std::vector<const Json*> Dialogs(const Json& dump) {
    std::vector<const Json*> dialogs;
    for (const Json* w : WindowsOfClass(dump, "#32770"))
        if ((*w)["parent"].kind == Json::Kind::Null) dialogs.push_back(w);
    return dialogs;
}

// The control of `dialog` with that id, or null.
const Json* Control(const Json& dump, const Json& dialog, int id) {
    for (const Json& w : dump["windows"].items)
        if (w["parent"].number == dialog["handle"].number && w["id"].Int() == id) return &w;
    return nullptr;
}

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
};

Box BoxOf(const Json& rect) {
    if (rect.items.size() != 4) return {};
    return {rect.items[0].Int(), rect.items[1].Int(), rect.items[2].Int(), rect.items[3].Int()};
}

// Whether any pixel of the capture inside `box` has `colour`.
bool Shows(const Image& capture, const Box& box, uint32_t colour) {
    for (int y = box.top; y < box.bottom && y < capture.height; y++)
        for (int x = box.left; x < box.right && x < capture.width; x++)
            if (capture.At(x, y) == colour) return true;
    return false;
}

Image Capture(const HeadlessRun& run, const std::string& name) {
    std::string error;
    Image image = ReadBmp(run.Path(name), &error);
    EXPECT_TRUE(error.empty()) << name << ": " << error;
    return image;
}

std::string Line(const std::string& command, const Box& at) {
    return command + " " + std::to_string(at.CentreX()) + " " + std::to_string(at.CentreY()) + "\n";
}

// A protected run of `program` with `script`, which writes what it looks at into the run's folder.
Outcome RunProtected(const HeadlessRun& run, const Program& program, const std::string& script,
                     const std::vector<std::string>& environment = {}, bool withPassword = true) {
    run.Folder().SetProfile(support::ProtectedProfile(program.section, withPassword));
    return run.Run(program.path, {"/s"}, script, environment);
}

// Where the buttons of the prompt and of the notice stand: the display is deterministic, so every run of the
// same program on the same screen lays them out alike.
struct Layout {
    Box ok, cancel, noticeOk;
};

Layout LayoutOf(const Program& program) {
    HeadlessRun run;
    RunProtected(run, program, "key A\nwindows @prompt.json\ntype x\nkey RETURN\nwindows @notice.json\nquit\n");
    Json prompt = Windows(run, "prompt.json");
    Json notice = Windows(run, "notice.json");
    Layout layout;
    if (Dialogs(prompt).size() != 1 || Dialogs(notice).size() != 2) return layout;
    const Json& p = *Dialogs(prompt)[0];
    const Json& n = *Dialogs(notice)[0];
    if (const Json* ok = Control(prompt, p, 1)) layout.ok = BoxOf((*ok)["rect"]);
    if (const Json* cancel = Control(prompt, p, 2)) layout.cancel = BoxOf((*cancel)["rect"]);
    if (const Json* ok = Control(notice, n, 1)) layout.noticeOk = BoxOf((*ok)["rect"]);
    return layout;
}

// The prompt as it must stand in `dump`: the only dialog, active, owned by the saver, which it has disabled,
// with the saver's title, centred, the focus in its empty password field and Close greyed in its system menu.
void ExpectFreshPrompt(const Json& dump, const Program& program, int screenWidth = kScreenWidth,
                       int screenHeight = kScreenHeight) {
    ASSERT_TRUE(SaverRunning(dump));
    const Json& saver = *SaverWindows(dump)[0];
    ASSERT_EQ(Dialogs(dump).size(), 1u) << "one prompt";
    const Json& prompt = *Dialogs(dump)[0];
    EXPECT_EQ(prompt["text"].text, U8(program.title));
    EXPECT_EQ(prompt["owner"].number, saver["handle"].number);
    EXPECT_FALSE(saver["enabled"].boolean);
    EXPECT_EQ(dump["active"].number, prompt["handle"].number);

    // Centred: half the screen less half the prompt, the halves cut toward zero.
    const Box r = BoxOf(prompt["rect"]);
    EXPECT_EQ(r.left, screenWidth / 2 + (r.left - r.right) / 2);
    EXPECT_EQ(r.top, screenHeight / 2 + (r.top - r.bottom) / 2);

    const Json* field = Control(dump, prompt, 107);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(dump["focus"].number, (*field)["handle"].number);
    EXPECT_EQ((*field)["text"].text, "") << "the key that brought the prompt up is not typed into it";
    EXPECT_FALSE(dump["ime"].boolean);

    bool closeGreyed = false;
    for (const Json& item : prompt["systemMenu"].items)
        if (item["command"].Int() == 0xF060) closeGreyed = item["grayed"].boolean;
    EXPECT_TRUE(closeGreyed);
}

// The saver alone again, running on with the activation and the focus.
void ExpectSaverAlone(const Json& dump) {
    ASSERT_TRUE(SaverRunning(dump));
    const Json& saver = *SaverWindows(dump)[0];
    EXPECT_TRUE(Dialogs(dump).empty());
    EXPECT_TRUE(saver["enabled"].boolean);
    EXPECT_EQ(dump["active"].number, saver["handle"].number);
    EXPECT_EQ(dump["focus"].number, saver["handle"].number);
}

// ---------------------------------------------------------------------------------------------------------

// The saver window appears under the cursor in the middle of the screen, which takes that as the mouse's
// baseline: the move here is one more than 3 pixels from it.
TEST(UnlockPrompt, EveryEndingInputBringsItUpCentredWithTheTitleAndTheExclamationIcon) {
    const std::pair<const char*, const char*> triggers[] = {
        {"a key", "key A\n"},           {"a system key", "key ALT\n"},
        {"the left button", "click\n"}, {"the right button", "click right\n"},
        {"a move", "move 322 242\n"},
    };
    for (const Program& program : kPrograms) {
        for (const auto& [what, trigger] : triggers) {
            SCOPED_TRACE(std::string(program.name) + ", " + what);
            HeadlessRun run;
            const Outcome outcome =
                RunProtected(run, program, std::string(trigger) + "windows @w.json\ncapture @c.bmp\nquit\n");
            EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
            const Json dump = Windows(run, "w.json");
            ExpectFreshPrompt(dump, program);
            if (HasFailure()) return;
            const Json* icon = Control(dump, *Dialogs(dump)[0], 108);
            ASSERT_NE(icon, nullptr);
            const Image capture = Capture(run, "c.bmp");
            EXPECT_TRUE(Shows(capture, BoxOf((*icon)["rect"]), kExclamationYellow));
            EXPECT_FALSE(Shows(capture, BoxOf((*icon)["rect"]), kStopRed));
        }
    }
}

TEST(UnlockPrompt, StandsInTheMiddleOfAScreenOfAnySize) {
    HeadlessRun run;
    RunProtected(run, kKunura, "key A\nwindows @w.json\nquit\n", {"W16_SCREEN=1023x601"});
    ExpectFreshPrompt(Windows(run, "w.json"), kKunura, 1023, 601);
}

// On two monitors side by side the prompt, which centres itself on the whole screen, would stand across the
// seam: it stands in the middle of the monitor that holds the cursor. The cursor starts in the middle of the
// screen, on the right one's left edge; a move that brings the prompt takes it onto the left one.
TEST(UnlockPrompt, OnTwoMonitorsItStandsInTheMiddleOfTheOneThatHoldsTheCursor) {
    const std::pair<const char*, int> triggers[] = {{"key A\n", 640}, {"move 300 240\n", 0}};
    for (const auto& [trigger, monitorLeft] : triggers) {
        SCOPED_TRACE(trigger);
        HeadlessRun run;
        RunProtected(run, kTovara,
                     std::string("monitors 640x480+0+0 640x480+640+0\n") + trigger + "windows @w.json\nquit\n",
                     {"W16_SCREEN=1280x480"});
        const Json dump = Windows(run, "w.json");
        ASSERT_EQ(Dialogs(dump).size(), 1u);
        const Box r = BoxOf((*Dialogs(dump)[0])["rect"]);
        EXPECT_EQ(r.left, monitorLeft + (640 - (r.right - r.left)) / 2);
        EXPECT_EQ(r.top, (480 - (r.bottom - r.top)) / 2);
    }
}

// The monitor that shows the prompt goes: the prompt comes back onto the one left, and so does a fresh one
// after it, though the screen it centres itself on keeps its width.
TEST(UnlockPrompt, AfterAMonitorGoesThePromptComesBackOntoTheOneLeft) {
    HeadlessRun run;
    RunProtected(run, kKunura,
                 "monitors 640x480+0+0 640x480+640+0\nkey A\nwindows @before.json\nmonitors 640x480+0+0\n"
                 "windows @after.json\nkey ESCAPE\nkey B\nwindows @fresh.json\nquit\n",
                 {"W16_SCREEN=1280x480"});
    for (const auto& [name, left] : {std::pair{"before.json", 640}, {"after.json", 0}, {"fresh.json", 0}}) {
        SCOPED_TRACE(name);
        const Json dump = Windows(run, name);
        ASSERT_EQ(Dialogs(dump).size(), 1u);
        EXPECT_EQ(dump["screen"]["width"].Int(), 1280);
        const Box r = BoxOf((*Dialogs(dump)[0])["rect"]);
        EXPECT_EQ(r.left, left + (640 - (r.right - r.left)) / 2);
        EXPECT_EQ(r.top, (480 - (r.bottom - r.top)) / 2);
    }
}

// The password stored is "password"; typed in capitals or in small letters, by Enter or by a click on OK, it
// ends the saver with 0. The script would run out if it did not.
TEST(UnlockPrompt, TheRightPasswordInEitherLetterCaseEndsTheSaver) {
    for (const Program& program : kPrograms) {
        const Layout layout = LayoutOf(program);
        const std::string endings[] = {
            "key A\ntype PASSWORD\nkey RETURN\n",
            Line("move", layout.ok) + "type password\nclick\n",
            "key A\ntype PassWord\nkey TAB\nkey SPACE\n",
        };
        for (const std::string& script : endings) {
            SCOPED_TRACE(std::string(program.name) + ": " + script);
            HeadlessRun run;
            const Outcome outcome = RunProtected(run, program, script);
            EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
        }
    }
}

// A wrong password: the notice over the prompt with the stop icon and the same caption, standing where its
// template puts it in the prompt; once it is dismissed the prompt has gone too and the saver runs on; the
// next key brings a fresh, empty prompt, which the right password opens.
TEST(UnlockPrompt, AWrongPasswordShowsTheNoticeAndTheSaverRunsOn) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        HeadlessRun run;
        const Outcome outcome =
            RunProtected(run, program,
                         "key A\ntype wrong\nkey RETURN\nwindows @notice.json\ncapture @notice.bmp\n"
                         "key RETURN\nwindows @after.json\n"
                         "key B\nwindows @again.json\ntype password\nkey RETURN\n");
        EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);

        const Json notice = Windows(run, "notice.json");
        ASSERT_EQ(Dialogs(notice).size(), 2u);
        const Json& box = *Dialogs(notice)[0];
        const Json& prompt = *Dialogs(notice)[1];
        EXPECT_EQ(box["text"].text, U8(program.title));
        EXPECT_EQ(box["owner"].number, prompt["handle"].number);
        EXPECT_FALSE(prompt["enabled"].boolean);
        EXPECT_EQ(notice["active"].number, box["handle"].number);
        const Json* ok = Control(notice, box, 1);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(notice["focus"].number, (*ok)["handle"].number);
        // 8, 16 dialog units of 2 x 2 pixels from the prompt's client area.
        EXPECT_EQ(BoxOf(box["client"]).left, BoxOf(prompt["client"]).left + 16);
        EXPECT_EQ(BoxOf(box["client"]).top, BoxOf(prompt["client"]).top + 32);
        const Json* icon = Control(notice, box, 108);
        ASSERT_NE(icon, nullptr);
        const Image capture = Capture(run, "notice.bmp");
        EXPECT_TRUE(Shows(capture, BoxOf((*icon)["rect"]), kStopRed));
        EXPECT_FALSE(Shows(capture, BoxOf((*icon)["rect"]), kExclamationYellow));

        ExpectSaverAlone(Windows(run, "after.json"));
        ExpectFreshPrompt(Windows(run, "again.json"), program);
    }
}

// The notice ends on any command: its OK by key or click, Esc, Close from its system menu or Alt+F4. The
// prompt that is clicked is brought up by moving the mouse onto the button: after a no that a key brought,
// the mouse that moved meanwhile would ask again at once.
TEST(UnlockPrompt, TheNoticeEndsOnAnyOfItsCommandsAndThePromptWithIt) {
    const Layout layout = LayoutOf(kTovara);
    const std::string wrong = "type wrong\nkey RETURN\n";
    const std::string dismissals[] = {
        "key A\n" + wrong + "key RETURN\n",       "key A\n" + wrong + "key SPACE\n",
        "key A\n" + wrong + "key ESCAPE\n",       "key A\n" + wrong + "key alt+F4\n",
        "key A\n" + wrong + "syscommand close\n", Line("move", layout.noticeOk) + wrong + "click\n",
    };
    for (const std::string& dismissal : dismissals) {
        SCOPED_TRACE(dismissal);
        HeadlessRun run;
        const Outcome outcome = RunProtected(run, kTovara, dismissal + "windows @after.json\nquit\n");
        EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
        ExpectSaverAlone(Windows(run, "after.json"));
    }
}

TEST(UnlockPrompt, CancelAnswersAtOnceWithoutTheNotice) {
    for (const Program& program : kPrograms) {
        const Layout layout = LayoutOf(program);
        const std::string cancels[] = {
            "key A\ntype pass\nkey ESCAPE\n",
            "key A\ntype pass\nkey TAB\nkey TAB\nkey RETURN\n",
            Line("move", layout.cancel) + "type pass\nclick\n",
        };
        for (const std::string& cancel : cancels) {
            SCOPED_TRACE(std::string(program.name) + ": " + cancel);
            HeadlessRun run;
            const Outcome outcome = RunProtected(run, program, cancel + "windows @after.json\nquit\n");
            EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
            ExpectSaverAlone(Windows(run, "after.json"));
        }
    }
}

// What would close the prompt past its buttons or switch away from it does nothing while no notice is up:
// the prompt stays, active, with what was typed, and the password still opens the saver. F1 is among them:
// the prompt takes no help.
TEST(UnlockPrompt, TheCommandsThatWouldCloseItOrSwitchAwayHaveNoEffect) {
    const char* const refused[] = {
        "syscommand close\n",
        "syscommand tasklist\n",
        "syscommand hotkey\n",
        "syscommand nextwindow\n",
        "syscommand prevwindow\n",
        "key alt+F4\n",
        "key ctrl+ESCAPE\n",
        "key alt+TAB\n",
        "key alt+shift+TAB\n",
        "key alt+ESCAPE\n",
        "key F1\n",
        "deactivate\n",
    };
    for (const Program& program : kPrograms) {
        for (const char* command : refused) {
            SCOPED_TRACE(std::string(program.name) + ": " + command);
            HeadlessRun run;
            const Outcome outcome = RunProtected(
                run, program,
                std::string("key A\ntype pass\n") + command + "windows @after.json\ntype word\nkey RETURN\n");
            EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
            const Json dump = Windows(run, "after.json");
            ASSERT_EQ(Dialogs(dump).size(), 1u);
            const Json& prompt = *Dialogs(dump)[0];
            EXPECT_EQ(dump["active"].number, prompt["handle"].number);
            const Json* field = Control(dump, prompt, 107);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(dump["focus"].number, (*field)["handle"].number);
            EXPECT_EQ((*field)["text"].text, "****");
        }
    }
}

// The field takes 20 bytes: ten double-byte characters, though its width would show more stars; and a
// half-width character after nineteen and a double-byte one does not go in.
TEST(UnlockPrompt, ThePasswordFieldStopsAtTwentyBytes) {
    const std::pair<const char*, const char*> cases[] = {
        {"type ＡＢＣＤＥＦＧＨＩＪＫ\n", "**********"},
        {"type 123456789012345678\ntype 漢\ntype x\n", "*******************"},
    };
    for (const auto& [typing, shown] : cases) {
        SCOPED_TRACE(typing);
        HeadlessRun run;
        RunProtected(run, kTovara, std::string("key A\n") + typing + "windows @w.json\nquit\n");
        const Json dump = Windows(run, "w.json");
        ASSERT_EQ(Dialogs(dump).size(), 1u);
        const Json* field = Control(dump, *Dialogs(dump)[0], 107);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ((*field)["text"].text, shown);
    }
}

// After a no, a key keeps the mouse's old baseline, so that a move away from it asks again; a no that a
// mouse move caused takes a new one where the cursor is when the prompt goes, and a move counts from there.
// The baseline here is the middle of the screen, where the saver window appeared under the cursor.
TEST(UnlockPrompt, AfterANoTheNextMoveCountsFromTheBaselineTheTriggerLeft) {
    struct Case {
        const char* what;
        const char* script;
        bool prompts;
    };
    const Case cases[] = {
        {"a key, then 3 from the first baseline", "key A\nkey ESCAPE\nmove 322 241\n", false},
        {"a key, then 4 from the first baseline", "key A\nkey ESCAPE\nmove 323 241\n", true},
        {"a move, then 3 from where it went", "move 340 240\nkey ESCAPE\nmove 342 241\n", false},
        {"a move, then back near the first baseline", "move 340 240\nkey ESCAPE\nmove 322 241\n", true},
        {"a move, then 4 from where it went", "move 340 240\nkey ESCAPE\nmove 344 240\n", true},
        {"a move and a wrong password, then 3", "move 340 240\ntype x\nkey RETURN\nkey RETURN\nmove 340 243\n", false},
    };
    for (const Program& program : kPrograms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(program.name) + ", " + c.what);
            HeadlessRun run;
            const Outcome outcome = RunProtected(run, program, std::string(c.script) + "windows @after.json\nquit\n");
            EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
            const Json dump = Windows(run, "after.json");
            if (c.prompts)
                ExpectFreshPrompt(dump, program);
            else
                ExpectSaverAlone(dump);
        }
    }
}

// While the prompt is up the saver window hears what still reaches it (its deactivation with the mouse far
// from its baseline), and its busy gate answers it without a second prompt. Once the prompt has gone with
// no, the cursor that moved away from the baseline meanwhile asks again at once.
TEST(UnlockPrompt, InputThatReachesTheSaverMeanwhileStartsNoSecondPrompt) {
    HeadlessRun run;
    const Outcome outcome = RunProtected(
        run, kTovara,
        "key A\nmove 10 10\ndeactivate\nactivate\nwindows @during.json\nkey ESCAPE\nwindows @after.json\nquit\n");
    EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
    ExpectFreshPrompt(Windows(run, "during.json"), kTovara);
    ExpectFreshPrompt(Windows(run, "after.json"), kTovara);
}

// With no password stored only an empty entry matches: any text brings the notice, OK on the empty field ends
// the saver.
TEST(UnlockPrompt, WithNoPasswordStoredOnlyAnEmptyEntryUnlocks) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        HeadlessRun run;
        const Outcome outcome =
            RunProtected(run, program,
                         "key A\ntype x\nkey RETURN\nwindows @notice.json\nkey RETURN\nkey A\nkey RETURN\n", {}, false);
        EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
        EXPECT_EQ(Dialogs(Windows(run, "notice.json")).size(), 2u);
    }
}

// Without a callable instance for its procedure the prompt cannot come up, and the saver stays locked.
TEST(UnlockPrompt, APromptThatCannotComeUpKeepsTheSaverRunning) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        HeadlessRun run;
        const Outcome outcome = RunProtected(run, program, "key A\nclick\nmove 0 0\nkey RETURN\nwindows @after.json\n",
                                             {"W16_FAIL=MakeProcInstance"});
        EXPECT_TRUE(OutlivedTheScript(outcome)) << Describe(outcome);
        ExpectSaverAlone(Windows(run, "after.json"));
    }
}

}  // namespace
