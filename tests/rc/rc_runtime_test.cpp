// The program's resources at run time, from a table that w16rc generated out of fixtures/runtime.rc: the
// registered table, LoadString's bounds, and finding resources by number and by name.
#include <gtest/gtest.h>
#include <w16/w16.h>

#include <cstring>
#include <string>

#include "fixtures/runtime_ids.h"
#include "w16/formats/dialog_format.h"
#include "w16/kernel/faults.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/resources.h"

namespace {

namespace res = w16::resources;

// Checks the resource table linked into the test program and the calls that read it. LoadString
// and res::Find both work on the table last given to res::Register, which is shared by the whole
// process, as is the fault rule set through w16::faults. A test that changes either one has to put
// it back before it ends, or the tests after it see the wrong state. This text is 19 bytes long in
// code page 932, which the sizes in the LoadString cases rely on.
const std::string kPasswordSection = "\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x20\x83\x5A\x81\x5B\x83\x6F\x81\x5B";

TEST(RcRuntime, TheProgramTableCarriesTheModuleDefinition) {
    // No test has to register this table: the generated source contains the Register call itself.
    const res::Table* table = res::Program();
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->moduleName, "RCTEST");
    EXPECT_STREQ(table->description, "SCRNSAVE : \x83\x67\x83\x94\x83\x40\x83\x89");
    const char* names[] = {
        "SCREENSAVERPROC",    "SCREENSAVERCONFIGUREDIALOG",   "ARROWCONTROLPROC", "DLGCHANGEPASSWORD", "DLGGETPASSWORD",
        "DLGINVALIDPASSWORD", "HELPMESSAGEFILTERHOOKFUNCTION"};
    ASSERT_EQ(table->exportCount, 7);
    for (uint16_t i = 0; i < 7; ++i) {
        EXPECT_STREQ(table->exports[i].name, names[i]);
        // Ordinals start at 1 and follow the order of the definition.
        EXPECT_EQ(table->exports[i].ordinal, i + 1);
    }
}

// The result counts the copied bytes without the NUL. With 19 bytes of text, a size of 20 gives
// 19, a size of 19 gives 18, and a size of 4 gives 3, which cuts the second character in half. A
// size of 1 leaves room for the NUL alone and gives 0.
TEST(RcRuntime, LoadStringCopiesWhatFitsAndAlwaysTerminates) {
    struct Case {
        UINT id;
        int16_t size;
        int16_t result;
        // Left empty where the contents are not compared; the length is still checked against
        // result.
        std::string text;
    };
    const Case cases[] = {
        {IDS_PASSWORD_SECTION, 22, 19, kPasswordSection},
        {IDS_PASSWORD_SECTION, 20, 19, kPasswordSection},  // exactly fits with its NUL
        {IDS_PASSWORD_SECTION, 19, 18, kPasswordSection.substr(0, 18)},
        {IDS_PASSWORD_SECTION, 4, 3, kPasswordSection.substr(0, 3)},  // bytes, even inside a character
        {IDS_PROTECT_KEY, 1, 0, ""},
        {IDS_ZERO, 40, 4, "zero"},
        {IDS_WRONG_OLD, 255, 79, ""},
        {1001, 40, 0, ""},  // no such string
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " into " + std::to_string(c.size));
        // Larger than the largest size passed, 255, so there are bytes behind the given size to
        // check in each case.
        char buffer[300];
        // The filler makes a byte written too far visible, and the NUL that strlen finds must come
        // from LoadString.
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(LoadString(w16::kProgramInstance, c.id, buffer, c.size), c.result);
        EXPECT_EQ(std::strlen(buffer), static_cast<size_t>(c.result));
        if (!c.text.empty()) {
            EXPECT_EQ(std::string(buffer), c.text);
        }
        // Nothing beyond the given size is touched.
        for (size_t i = static_cast<size_t>(c.size); i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 'X') << i;
    }
}

TEST(RcRuntime, LoadStringKeepsTheMessageTextsWhole) {
    char buffer[255];
    // The size is well above 79, so nothing is cut and the end of the message can be checked.
    ASSERT_EQ(LoadString(w16::kProgramInstance, IDS_WRONG_OLD, buffer, sizeof buffer), 79);
    const std::string text(buffer);
    EXPECT_NE(text.find("\x81\x42.\n\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\x81\x42");
}

TEST(RcRuntime, LoadStringRefusesOtherInstancesAndEmptyBuffers) {
    char buffer[8];
    std::memset(buffer, 'X', sizeof buffer);
    // A wrong instance still empties the buffer: a caller that ignores the result 0 reads an empty
    // text, not the filler.
    EXPECT_EQ(LoadString(w16::kProgramInstance + 1, IDS_PROTECT_KEY, buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(LoadString(0, IDS_PROTECT_KEY, buffer, sizeof buffer), 0);
    std::memset(buffer, 'X', sizeof buffer);
    // With a size of 0 or less there is no room even for the NUL, so the buffer must stay as it
    // was.
    EXPECT_EQ(LoadString(w16::kProgramInstance, IDS_PROTECT_KEY, buffer, 0), 0);
    EXPECT_EQ(LoadString(w16::kProgramInstance, IDS_PROTECT_KEY, buffer, -1), 0);
    EXPECT_EQ(buffer[0], 'X');
    // A null buffer gives 0 and must not be written through, whatever the size says.
    EXPECT_EQ(LoadString(w16::kProgramInstance, IDS_PROTECT_KEY, nullptr, 8), 0);
}

TEST(RcRuntime, LoadStringFailsWhereAFaultIsInjected) {
    char buffer[16];
    // The rule names the function and one resource number, so the load of IDS_PROTECT_KEY fails
    // like a missing string while IDS_ZERO still loads its 4 bytes.
    w16::faults::SetForTesting("LoadString:1000");
    EXPECT_EQ(LoadString(w16::kProgramInstance, IDS_PROTECT_KEY, buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(LoadString(w16::kProgramInstance, IDS_ZERO, buffer, sizeof buffer), 4);
    // The rule outlives the call that set it. It is taken back here, and the next load must return
    // the full 11 bytes again.
    w16::faults::SetForTesting("");
    EXPECT_EQ(LoadString(w16::kProgramInstance, IDS_PROTECT_KEY, buffer, sizeof buffer), 11);
}

TEST(RcRuntime, FindByNumberAndByName) {
    const res::Entry* named = res::Find(res::kTypeBitmap, "FIXTURE1_DIB");
    ASSERT_NE(named, nullptr);
    EXPECT_STREQ(named->name, "FIXTURE1_DIB");
    // The same entry, not just an equal one: letter case is ignored in the lookup, while the entry
    // keeps the name as it was stored.
    EXPECT_EQ(res::Find(res::kTypeBitmap, "fixture1_Dib"), named);
    // The device-independent bitmap of a 4 x 2 picture: information header, 16 colours, two rows of 4 bytes.
    ASSERT_EQ(named->size, 40u + 64 + 8);
    // The fields are copied out with memcpy because the data is a plain byte array with no promise
    // of alignment.
    uint32_t headerSize, width;
    std::memcpy(&headerSize, named->data, 4);
    std::memcpy(&width, named->data + 4, 4);
    EXPECT_EQ(headerSize, 40u);
    EXPECT_EQ(width, 4u);
    // One zero byte follows the data and is not counted in size.
    EXPECT_EQ(named->data[named->size], 0);

    // A resource has either a name or a number; a numbered one has a null name. The number as a
    // pointer value, the text "#7" and FindId must all lead to the same entry.
    const res::Entry* numbered = res::Find(res::kTypeBitmap, MAKEINTRESOURCE(IDB_NUMBERED));
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(numbered->name, nullptr);
    EXPECT_EQ(numbered->id, IDB_NUMBERED);
    EXPECT_EQ(std::memcmp(numbered->data, named->data, named->size), 0);
    EXPECT_EQ(res::Find(res::kTypeBitmap, "#7"), numbered);
    EXPECT_EQ(res::FindId(res::kTypeBitmap, IDB_NUMBERED), numbered);

    const res::Entry* icon = res::Find(res::kTypeIcon, "#100");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon, res::Find(res::kTypeIcon, MAKEINTRESOURCE(IDI_FIXTURE)));
    // Information header, 16 colours, 32 rows of 16 bytes of colour and 32 rows of 4 bytes of
    // mask: 744 bytes.
    EXPECT_EQ(icon->size, 40u + 64 + 512 + 128);

    const res::Entry* dialog = res::Find(res::kTypeDialog, MAKEINTRESOURCE(IDD_PROMPT));
    ASSERT_NE(dialog, nullptr);
    std::string error;
    const auto prompt = w16::dialog::Decode({dialog->data, dialog->size}, nullptr, &error);
    ASSERT_TRUE(prompt) << error;
    EXPECT_EQ(prompt->caption, "<\x83\x67\x83\x94\x83\x40\x83\x89>");
    ASSERT_EQ(prompt->controls.size(), 2u);
    EXPECT_EQ(prompt->controls[1].text, "OK");
    EXPECT_NE(res::Find(res::kTypeDialog, "CONFIG"), nullptr);

    // Names that are not there, in the wrong type or only look like numbers.
    EXPECT_EQ(res::Find(res::kTypeIcon, "FIXTURE1_DIB"), nullptr);
    // Names match only as a whole: neither a shorter beginning nor a longer name finds the entry.
    EXPECT_EQ(res::Find(res::kTypeBitmap, "FIXTURE1"), nullptr);
    EXPECT_EQ(res::Find(res::kTypeBitmap, "FIXTURE1_DIBS"), nullptr);
    EXPECT_EQ(res::Find(res::kTypeBitmap, "#8"), nullptr);
    // After # there must be digits and nothing else. 70000 is beyond 16 bits and must not wrap
    // round to 4464.
    EXPECT_EQ(res::Find(res::kTypeBitmap, "#7x"), nullptr);
    EXPECT_EQ(res::Find(res::kTypeBitmap, "#"), nullptr);
    EXPECT_EQ(res::Find(res::kTypeBitmap, "#70000"), nullptr);
    EXPECT_EQ(res::Find(res::kTypeBitmap, MAKEINTRESOURCE(8)), nullptr);
    // Number 0 is a valid name although MAKEINTRESOURCE makes a null pointer of it; Find must
    // treat it as a number.
    EXPECT_EQ(res::Find(res::kTypeString, MAKEINTRESOURCE(IDS_ZERO)), res::FindId(res::kTypeString, 0));
}

// A name as messages and fault rules show it is the form that finds the resource again.
TEST(RcRuntime, NameTextIsTheFormThatFindTakes) {
    const struct {
        LPCSTR name;
        const char* text;
    } cases[] = {
        {MAKEINTRESOURCE(IDB_NUMBERED), "#7"}, {MAKEINTRESOURCE(65535), "#65535"}, {"FIXTURE1_DIB", "FIXTURE1_DIB"}};
    for (const auto& c : cases) {
        const res::NameText text(c.name);
        EXPECT_EQ(text.Text(), c.text);
        // Text() is copied into a std::string first because Find needs a text that ends in NUL.
        EXPECT_EQ(res::Find(res::kTypeBitmap, std::string(text.Text()).c_str()), res::Find(res::kTypeBitmap, c.name))
            << c.text;
    }
}

TEST(RcRuntime, LetterCaseIsIgnoredOnlyOutsideDoubleByteCharacters) {
    // "ア" is 0x83 0x41, whose second byte is the value of 'A'; "ダ" is 0x83 0x5F and "a" after 0x83 is
    // another character again.
    static const uint8_t data[] = {1, 0};
    // Static, because Register keeps the pointer to the table and does not copy what it refers to.
    static const res::Entry entries[] = {{res::kTypeBitmap, 0, "\x83\x41X", data, 1}};
    static const res::Table table = {"T", "", nullptr, 0, entries, 1};
    // Kept so that the table of the program can be registered again at the end.
    const res::Table* program = res::Program();
    res::Register(&table);
    EXPECT_EQ(res::Find(res::kTypeBitmap, "\x83\x41x"), &entries[0]);
    // Folding byte by byte would turn 0x61 into 0x41 and find the entry by mistake.
    EXPECT_EQ(res::Find(res::kTypeBitmap, "\x83\x61X"), nullptr);
    res::Register(program);
}

TEST(RcRuntime, ASecondRegistrationReplacesTheFirst) {
    const res::Table* program = res::Program();
    static const res::Table empty = {"EMPTY", "", nullptr, 0, nullptr, 0};
    char buffer[16];
    // ASSERT leaves the test at once, before anything was replaced; the later checks use EXPECT so
    // that the last Register is still reached.
    ASSERT_TRUE(res::Register(&empty));
    EXPECT_EQ(res::Program(), &empty);
    EXPECT_EQ(LoadString(w16::kProgramInstance, IDS_PROTECT_KEY, buffer, sizeof buffer), 0);
    EXPECT_EQ(res::Find(res::kTypeBitmap, "FIXTURE1_DIB"), nullptr);
    // Null takes the table away altogether. Lookups must then find nothing instead of reading
    // through the null table.
    res::Register(nullptr);
    EXPECT_EQ(res::Program(), nullptr);
    EXPECT_EQ(res::Find(res::kTypeBitmap, "#7"), nullptr);
    EXPECT_EQ(LoadString(w16::kProgramInstance, IDS_PROTECT_KEY, buffer, sizeof buffer), 0);
    res::Register(program);
    EXPECT_EQ(LoadString(w16::kProgramInstance, IDS_PROTECT_KEY, buffer, sizeof buffer), 11);
}

}  // namespace
