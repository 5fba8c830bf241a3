// The change-password dialog as the user meets it: opened from the configuration dialog's button 109 of the
// real programs on the headless display, checked through the window dump and the stored password. The
// profile texts are code page 932, as the file holds them; the dump's and the script's texts are UTF-8.
#include <gtest/gtest.h>
#include <w16/w16.h>

#include <filesystem>
#include <string>
#include <vector>

#include "configure_run.h"
#include "programs.h"
#include "protected_profile.h"
#include "settings_folder.h"
#include "w16/kernel/exit_status.h"

namespace {

using support::Box;
using support::ConfigureRun;
using support::Json;
using support::U8;
using support::WindowDump;

using Saver = support::Program;
using support::kKunura;
using support::kTovara;
const auto& kSavers = support::kPrograms;

const std::string kCaption = U8(u8"パスワードの設定");
const std::string kPasswordSection = "スクリーン セーバー";
const std::string kPasswordKey = "パスワード";

// Stored forms of passwords, as every saver on the host encodes them.
const std::string kEncodedA = "\xD2";                                  // "a", "A"
const std::string kEncodedPassword = support::kStoredPasswordEncoded;  // "password", "PASSWORD"

// A profile in which the saver's protection is on, so that button 109 is usable, with `password` stored when
// it is not empty.
std::string Protected(const Saver& saver, const std::string& password = "") {
    std::string text = std::string("[") + saver.section + "]\r\nPWProtected=1\r\n";
    if (!password.empty()) text += "[" + kPasswordSection + "]\r\n" + kPasswordKey + "=" + password + "\r\n";
    return text;
}

std::optional<std::string> Password(const ConfigureRun& run) {
    return support::ProfileValue(run.profile, kPasswordSection, kPasswordKey);
}

// The change-password dialog's control `id`; a null value when the dialog or the control is missing.
const Json& Control(const WindowDump& dump, int id) {
    static const Json none;
    const Json* control = dump.Control(kCaption, id);
    return control ? *control : none;
}

// Which of the dialog's fields and labels are usable, in the order 104 100 105 101 106 102 and OK: "1" for
// usable, "0" for greyed.
std::string Usable(const WindowDump& dump) {
    std::string usable;
    for (int id : {104, 100, 105, 101, 106, 102, IDOK}) usable += Control(dump, id)["enabled"].boolean ? "1" : "0";
    return usable;
}

int FocusId(const WindowDump& dump) {
    const Json* focus = dump.Focus();
    return focus ? (*focus)["id"].Int() : -99;
}

int DefaultId(const WindowDump& dump) {
    const Json* dialog = dump.Window(kCaption);
    return dialog ? (*dialog)["defaultId"].Int() : -99;
}

const Box kWrongOld = {U8(u8"パスワード変更"),
                       {U8(u8"古いパスワードが正しくありませんでした。.\n\n正しいパスワードを入力してください。")},
                       true};
const Box kMismatch = {
    U8(u8"パスワード変更"),
    {U8(u8"新しいパスワードと再入力した新しいパスワードが一致していません。\n\n入力し直してください。")},
    true};

// No password stored: only the new fields can be typed in, OK is greyed and Cancel the default, so that
// Enter cancels, until the new field holds a character; emptying it reverses both.
TEST(ChangePassword, TheFirstPasswordLayoutConfirmsOnlyAPasswordThatHoldsACharacter) {
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        const ConfigureRun run =
            support::RunConfigure(saver.path,
                                  "key alt+S\nwindows @open.json\nkey RETURN\nwindows @enter.json\n"
                                  "key alt+S\ntype a\nwindows @typed.json\nkey BACK\n"
                                  "windows @emptied.json\nkey ESCAPE\nkey ESCAPE\n",
                                  Protected(saver));
        EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
        const WindowDump& open = run.Dump("open.json");
        ASSERT_NE(open.Window(kCaption), nullptr) << run.Describe();
        EXPECT_EQ(Usable(open), "0011110");
        EXPECT_EQ(FocusId(open), 105);
        EXPECT_EQ(DefaultId(open), IDCANCEL);
        EXPECT_EQ(run.Dump("enter.json").Window(kCaption), nullptr) << "Enter cancels";

        EXPECT_EQ(Usable(run.Dump("typed.json")), "0011111");
        EXPECT_EQ(DefaultId(run.Dump("typed.json")), IDOK);
        EXPECT_EQ(Usable(run.Dump("emptied.json")), "0011110");
        EXPECT_EQ(DefaultId(run.Dump("emptied.json")), IDCANCEL);
        EXPECT_EQ(Password(run), std::nullopt);
    }
}

// A password stored: the old field comes first, and the new fields are usable only while it holds a
// character; OK is usable and the default throughout.
TEST(ChangePassword, TheChangeLayoutFreesTheNewFieldsOnlyWhileTheOldOneHoldsText) {
    const ConfigureRun run = support::RunConfigure(kTovara.path,
                                                   "key alt+S\nwindows @open.json\ntype x\nwindows @typed.json\n"
                                                   "key BACK\nwindows @emptied.json\nkey ESCAPE\nkey ESCAPE\n",
                                                   Protected(kTovara, kEncodedA));
    EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
    struct Look {
        const char* dump;
        const char* usable;
    };
    for (const Look& look :
         {Look{"open.json", "1100001"}, Look{"typed.json", "1111111"}, Look{"emptied.json", "1100001"}}) {
        SCOPED_TRACE(look.dump);
        EXPECT_EQ(Usable(run.Dump(look.dump)), look.usable);
        EXPECT_EQ(FocusId(run.Dump(look.dump)), 104);
        EXPECT_EQ(DefaultId(run.Dump(look.dump)), IDOK);
    }
    EXPECT_EQ(Password(run), kEncodedA);
}

// A wrong old password, an empty one among them, is said with the stop icon; all three fields are emptied,
// the new ones greyed again, and the focus is back in the old field. Nothing is stored.
TEST(ChangePassword, AWrongOldPasswordEmptiesAllThreeFields) {
    for (const char* typing : {"type b\nkey TAB\ntype new\nkey TAB\ntype new\n", ""}) {
        SCOPED_TRACE(typing);
        const ConfigureRun run =
            support::RunConfigure(kTovara.path,
                                  std::string("key alt+S\n") + typing +
                                      "key RETURN\nwindows @box.json\nkey RETURN\nwindows @after.json\n"
                                      "key ESCAPE\nkey ESCAPE\n",
                                  Protected(kTovara, kEncodedA));
        EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
        EXPECT_EQ(support::FrontBox(run.Dump("box.json")), kWrongOld);
        const WindowDump& after = run.Dump("after.json");
        for (int id : {104, 105, 106}) EXPECT_EQ(Control(after, id)["text"].text, "") << id;
        EXPECT_EQ(Usable(after), "1100001");
        EXPECT_EQ(FocusId(after), 104);
        EXPECT_EQ(Password(run), kEncodedA);
    }
}

// A repetition that differs is said; both new fields are emptied and the focus goes to the new one, while
// the old field keeps its text. In the first-password layout the emptied field greys OK again.
TEST(ChangePassword, ADifferingRepetitionEmptiesTheNewFields) {
    struct Case {
        const char* layout;
        std::string stored;
        const char* typing;
        const char* oldStars;
        const char* usable;
        int defaultId;
    };
    const Case cases[] = {
        {"first password", "", "type abc\nkey TAB\ntype abd\n", "", "0011110", IDCANCEL},
        {"change", kEncodedA, "type a\nkey TAB\ntype abc\nkey TAB\ntype abd\n", "*", "1111111", IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const ConfigureRun run =
            support::RunConfigure(kTovara.path,
                                  std::string("key alt+S\n") + c.typing +
                                      "key RETURN\nwindows @box.json\nkey RETURN\nwindows @after.json\n"
                                      "key ESCAPE\nkey ESCAPE\n",
                                  Protected(kTovara, c.stored));
        EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
        EXPECT_EQ(support::FrontBox(run.Dump("box.json")), kMismatch);
        const WindowDump& after = run.Dump("after.json");
        EXPECT_EQ(Control(after, 104)["text"].text, c.oldStars);
        EXPECT_EQ(Control(after, 105)["text"].text, "");
        EXPECT_EQ(Control(after, 106)["text"].text, "");
        EXPECT_EQ(FocusId(after), 105);
        EXPECT_EQ(Usable(after), c.usable);
        EXPECT_EQ(DefaultId(after), c.defaultId);
        EXPECT_EQ(Password(run), c.stored.empty() ? std::nullopt : std::optional(c.stored));
    }
}

// A new password and a repetition that differ only in letter case are accepted, and what is stored is the
// new field's text encoded. It stays stored when the configuration dialog is then cancelled, which stores
// none of its own settings.
TEST(ChangePassword, ALetterCaseOnlyDifferenceIsAcceptedAndTheConfigurationsCancelKeepsIt) {
    const std::string before = Protected(kTovara);
    const ConfigureRun run = support::RunConfigure(
        kTovara.path,
        "key alt+T\ntype 999\nkey alt+S\ntype password\nkey TAB\ntype PASSWORD\nkey RETURN\nwindows @back.json\n"
        "key ESCAPE\n",
        before);
    EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
    EXPECT_EQ(run.Dump("back.json").Window(kCaption), nullptr);
    EXPECT_EQ(Password(run), kEncodedPassword);
    EXPECT_EQ(support::ProfileValue(run.profile, kTovara.section, "スピード"), std::nullopt);
    EXPECT_EQ(run.profile,
              before + "\r\n[" + kPasswordSection + "]\r\n" + kPasswordKey + "=" + kEncodedPassword + "\r\n");
}

// With the right old password, an empty new one clears the password: the empty value is stored, and the next
// opening shows the first-password layout.
TEST(ChangePassword, AnEmptyNewPasswordClearsThePassword) {
    const ConfigureRun run = support::RunConfigure(
        kTovara.path, "key alt+S\ntype A\nkey RETURN\nkey alt+S\nwindows @again.json\nkey ESCAPE\nkey ESCAPE\n",
        Protected(kTovara, kEncodedA));
    EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
    EXPECT_EQ(Password(run), "");
    EXPECT_EQ(Usable(run.Dump("again.json")), "0011110");
}

// One password serves both savers: one set from TOVARA unlocks a protected KUNURA, and is the old password
// that KUNURA's dialog asks for.
TEST(ChangePassword, APasswordSetInOneSaverIsTheOtherOnesToo) {
    const ConfigureRun set = support::RunConfigure(
        kTovara.path, "key alt+S\ntype password\nkey TAB\ntype password\nkey RETURN\nkey ESCAPE\n", Protected(kTovara));
    ASSERT_EQ(Password(set), kEncodedPassword) << set.Describe();

    const std::string both = *set.profile + "[ScreenSaver.Kunura]\r\nPWProtected=1\r\n";
    struct Unlock {
        const char* typed;
        int exitCode;  // 0: the saver closed; kExitStopped: it outlived the script
    };
    for (const Unlock& u : {Unlock{"PASSWORD", 0}, Unlock{"wrong", w16::kExitStopped}}) {
        SCOPED_TRACE(u.typed);
        const ConfigureRun saver = support::RunConfigure(
            kKunura.path, std::string("key A\ntype ") + u.typed + "\nkey RETURN\nkey RETURN\n", both, {}, {"/s"});
        EXPECT_EQ(saver.outcome.exitCode, u.exitCode) << saver.Describe();
        EXPECT_EQ(saver.profile, both);
    }

    const ConfigureRun changed = support::RunConfigure(kKunura.path,
                                                       "key alt+S\nwindows @open.json\ntype wrong\nkey RETURN\n"
                                                       "windows @wrong.json\nkey RETURN\ntype PassWord\nkey TAB\n"
                                                       "type a\nkey TAB\ntype a\nkey RETURN\nkey ESCAPE\n",
                                                       both);
    EXPECT_EQ(changed.outcome.exitCode, 1) << changed.Describe();
    EXPECT_EQ(Usable(changed.Dump("open.json")), "1100001");
    EXPECT_EQ(support::FrontBox(changed.Dump("wrong.json")), kWrongOld);
    EXPECT_EQ(Password(changed), kEncodedA);
}

// A password that the profile does not take is said in a stop box captioned as the dialog; the dialog stays
// open with what was typed, Cancel still ends it, and the file keeps its bytes.
TEST(ChangePassword, APasswordThatCannotBeStoredIsSaidAndNothingIsLost) {
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        const std::string before = Protected(saver, kEncodedA);
        const ConfigureRun run = support::RunConfigure(
            saver.path,
            "key alt+S\ntype a\nkey TAB\ntype abc\nkey TAB\ntype abc\nkey RETURN\nwindows @box.json\nkey RETURN\n"
            "windows @kept.json\nkey ESCAPE\nwindows @cancelled.json\nkey ESCAPE\n",
            before, {"W16_FAIL=WritePrivateProfileString:control.ini"});
        EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
        const Box notStored = {kCaption,
                               {U8(u8"パスワードを保存できませんでした。\n\ncontrol.ini "
                                   u8"に書き込めるかどうか確かめて、やり直してください。")},
                               true};
        EXPECT_EQ(support::FrontBox(run.Dump("box.json")), notStored);
        const WindowDump& kept = run.Dump("kept.json");
        EXPECT_EQ(Control(kept, 104)["text"].text, "*");
        EXPECT_EQ(Control(kept, 105)["text"].text, "***");
        EXPECT_EQ(Control(kept, 106)["text"].text, "***");
        EXPECT_EQ(run.Dump("cancelled.json").Window(kCaption), nullptr);
        EXPECT_EQ(run.profile, before);
    }
}

// The password fields keep the input method off while they have the focus, and give it back as it was when
// the focus leaves them.
TEST(ChangePassword, ThePasswordFieldsKeepTheInputMethodOff) {
    struct Case {
        std::vector<std::string> environment;
        bool onOutside;
    };
    for (const Case& c : {Case{{}, true}, Case{{"W16_IME=0"}, false}}) {
        SCOPED_TRACE(c.onOutside ? "on at the start" : "off at the start");
        const ConfigureRun run = support::RunConfigure(kTovara.path,
                                                       "windows @before.json\nkey alt+S\nwindows @new.json\nkey TAB\n"
                                                       "windows @again.json\nkey TAB\nwindows @help.json\nkey ESCAPE\n"
                                                       "windows @back.json\nkey ESCAPE\n",
                                                       Protected(kTovara), c.environment);
        EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
        EXPECT_EQ(run.Dump("before.json").Root()["ime"].boolean, c.onOutside);
        EXPECT_FALSE(run.Dump("new.json").Root()["ime"].boolean);
        EXPECT_FALSE(run.Dump("again.json").Root()["ime"].boolean);
        EXPECT_EQ(FocusId(run.Dump("help.json")), 109);
        EXPECT_EQ(run.Dump("help.json").Root()["ime"].boolean, c.onOutside);
        EXPECT_EQ(run.Dump("back.json").Root()["ime"].boolean, c.onOutside);
    }
}

// The help window showing topic 9000 in front of the dump, or null.
const Json* PasswordHelp(const WindowDump& dump) {
    const Json* front = dump.Front();
    if (!front || (*front)["class"].text != "w16Help") return nullptr;
    EXPECT_EQ((*front)["text"].text, U8(u8"スクリーン セーバーのパスワード"));
    return front;
}

bool HelpOpen(const WindowDump& dump) {
    for (const Json& w : dump.Root()["windows"].items)
        if (w["class"].text == "w16Help") return true;
    return false;
}

// Help and F1 open the help file at the password topic, beside the dialog, which stays usable; closing the
// dialog, by OK or by cancel, closes help too.
TEST(ChangePassword, HelpAndF1OpenThePasswordTopicAndClosingTheDialogClosesIt) {
    struct Case {
        const Saver* saver;
        const char* closing;
    };
    // The click falls on the dialog where the help window, at the top right of the screen, leaves it in sight.
    const Case cases[] = {
        {&kTovara, "key ESCAPE\n"},
        {&kKunura, "key ESCAPE\n"},
        {&kTovara, "key alt+N\ntype abc\nkey TAB\ntype abc\nkey RETURN\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saver->name) + " " + c.closing);
        const ConfigureRun run =
            support::RunConfigure(c.saver->path,
                                  std::string("key alt+S\nkey alt+H\nwindows @button.json\n"
                                              "key ESCAPE\nwindows @closed.json\nkey F1\n"
                                              "windows @f1.json\nclick 110 215\nwindows @back.json\n") +
                                      c.closing + "windows @after.json\nkey ESCAPE\n",
                                  Protected(*c.saver));
        EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
        EXPECT_NE(PasswordHelp(run.Dump("button.json")), nullptr) << "Help";
        EXPECT_FALSE(HelpOpen(run.Dump("closed.json"))) << "help's own Esc";
        EXPECT_EQ(support::FrontBox(run.Dump("closed.json")).caption, kCaption);
        EXPECT_NE(PasswordHelp(run.Dump("f1.json")), nullptr) << "F1";
        EXPECT_EQ(support::FrontBox(run.Dump("back.json")).caption, kCaption);
        EXPECT_TRUE(HelpOpen(run.Dump("back.json")));
        EXPECT_FALSE(HelpOpen(run.Dump("after.json")));
        EXPECT_EQ(run.Dump("after.json").Window(kCaption), nullptr);
    }
}

// Where the help file cannot be found, or is no help file, the no-memory message comes, captioned with the
// saver's title, and the dialog stays as it was.
TEST(ChangePassword, HelpThatCannotStartIsSaidWithTheSaversTitle) {
    // A copy of the program outside the build tree, and not installed, finds no help file anywhere.
    support::SettingsFolder elsewhere;
    struct Case {
        const Saver* saver;
        const char* what;
        std::string program;
        std::vector<support::FolderFile> files;
    };
    std::vector<Case> cases;
    for (const Saver& saver : kSavers) {
        const std::string copy = elsewhere.PathOf(saver.name);
        std::filesystem::copy_file(saver.path, copy);
        cases.push_back({&saver, "no help file", copy, {}});
        cases.push_back({&saver, "a malformed one", saver.path, {{"control.hlp", "W16HELP 1\nnot a topic\n"}}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saver->name) + ", " + c.what);
        const ConfigureRun run = support::RunConfigure(c.program,
                                                       "key alt+S\ntype ab\nkey alt+H\nwindows @button.json\n"
                                                       "key RETURN\nkey alt+R\nkey F1\nwindows @f1.json\nkey RETURN\n"
                                                       "windows @after.json\nkey ESCAPE\nkey ESCAPE\n",
                                                       Protected(*c.saver), {}, {"/c"}, c.files);
        EXPECT_EQ(run.outcome.exitCode, 1) << run.Describe();
        const Box noHelp = {U8(c.saver->title),
                            {U8(u8"ヘルプを起動するのに必要なメモリが足りません。.\n\n"
                                u8"いくつかのWindowsアプリケーションを終了して、やり直してください。")},
                            false};
        EXPECT_EQ(support::FrontBox(run.Dump("button.json")), noHelp);
        EXPECT_EQ(support::FrontBox(run.Dump("f1.json")), noHelp);
        const WindowDump& after = run.Dump("after.json");
        EXPECT_EQ(support::FrontBox(after).caption, kCaption);
        EXPECT_EQ(Control(after, 105)["text"].text, "**");
        EXPECT_EQ(FocusId(after), 106);
        EXPECT_FALSE(HelpOpen(after));
        EXPECT_EQ(Password(run), std::nullopt);
    }
}

}  // namespace
