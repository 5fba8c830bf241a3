/*
 * Turns the preprocessed tokens of a resource script into a list of resources, each with a type, a
 * name or number, and its bytes. Parse looks at how a statement starts and hands the rest to
 * StringTable, FileResource or Dialog, which read through one shared cursor and pass what they
 * build to Add, where duplicates are refused. A dialog is gathered control by control into a
 * DialogTemplate and encoded only once its END is reached. The reading helpers expect the cursor
 * on their first token and leave it after their last, so the order of calls is the order of the
 * syntax.
 */
#include "script.h"

#include <w16/w16.h>

#include <algorithm>
#include <cctype>

#include "cp932_text.h"
#include "expression.h"
#include "image_files.h"
#include "w16/formats/resource_table.h"

namespace rc {

namespace {

// The style bits the compiler adds itself are the platform's own: 32 bits, which the header's long constants
// hold in more (WS_POPUP is the top bit).
constexpr uint32_t Style(unsigned long bits) { return static_cast<uint32_t>(bits); }

// A dialog without a STYLE statement.
constexpr uint32_t kDefaultDialogStyle = Style(WS_POPUP | WS_BORDER | WS_SYSMENU);
// Every control is a visible child unless its style says NOT.
constexpr uint32_t kControlBase = Style(WS_CHILD | WS_VISIBLE);
// The largest count that 16 bits hold. Dialog tests it before it reads a control, so 65535
// controls are accepted and the 65536th throws.
constexpr size_t kMaxControls = 0xFFFF;

// The operand order of a control statement, on which Control chooses the method that reads it.
// Forms that differ only in class and style share a shape.
enum class Shape { kText, kEdit, kIcon, kGeneric };

// What a control keyword stands for. In the kGeneric row className and style are only fillers:
// GenericControl takes the class from the script and starts its style from kControlBase alone.
struct ControlForm {
    const char* keyword;
    Shape shape;
    const char* className;
    uint32_t style;  // added to kControlBase
};

// A new keyword whose operands follow an existing shape needs only a row here. Keywords must be
// unique, because Control scans the whole table and the last match would win.
constexpr ControlForm kControlForms[] = {
    {"LTEXT", Shape::kText, "static", Style(SS_LEFT | WS_GROUP)},
    {"RTEXT", Shape::kText, "static", Style(SS_RIGHT | WS_GROUP)},
    {"CTEXT", Shape::kText, "static", Style(SS_CENTER | WS_GROUP)},
    {"PUSHBUTTON", Shape::kText, "button", Style(BS_PUSHBUTTON | WS_TABSTOP)},
    {"DEFPUSHBUTTON", Shape::kText, "button", Style(BS_DEFPUSHBUTTON | WS_TABSTOP)},
    {"CHECKBOX", Shape::kText, "button", Style(BS_CHECKBOX | WS_TABSTOP)},
    {"AUTOCHECKBOX", Shape::kText, "button", Style(BS_AUTOCHECKBOX | WS_TABSTOP)},
    {"RADIOBUTTON", Shape::kText, "button", Style(BS_RADIOBUTTON | WS_TABSTOP)},
    {"AUTORADIOBUTTON", Shape::kText, "button", Style(BS_AUTORADIOBUTTON | WS_TABSTOP)},
    {"STATE3", Shape::kText, "button", Style(BS_3STATE | WS_TABSTOP)},
    {"AUTO3STATE", Shape::kText, "button", Style(BS_AUTO3STATE | WS_TABSTOP)},
    {"GROUPBOX", Shape::kText, "button", Style(BS_GROUPBOX)},
    {"EDITTEXT", Shape::kEdit, "edit", Style(ES_LEFT | WS_BORDER | WS_TABSTOP)},
    {"ICON", Shape::kIcon, "static", Style(SS_ICON)},
    {"CONTROL", Shape::kGeneric, "", 0},
};

// Class names a CONTROL statement may give without quotes.
constexpr const char* kPredefinedClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};

// Load and memory options of the 16-bit resource compilers; they mean nothing here.
constexpr const char* kLoadOptions[] = {"PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED",    "DISCARDABLE",
                                        "PURE",    "IMPURE",     "SHARED",   "NONSHARED"};

// Types that Parse recognises only to refuse them by name; without an entry, "5 MENU" would be
// reported as an unknown type instead. Entries must be in capitals, since the type is passed
// through Upper before the comparison.
constexpr const char* kUnsupportedTypes[] = {"MENU",     "ACCELERATORS", "CURSOR", "RCDATA",       "VERSIONINFO",
                                             "DIALOGEX", "MENUEX",       "FONT",   "MESSAGETABLE", "HTML"};

// Works on its own copy, so the caller's spelling is kept for messages and names. The unsigned
// char parameter matters: toupper is undefined for negative values, which bytes from 0x80 up would
// be where char is signed.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Gives unquoted class names the small letters that the table of control forms uses.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Words a token for the "found ..." part of a message. The end of the file has no text to quote,
// and a string is named only by its kind, not by its content.
std::string Found(const Token& t) {
    switch (t.kind) {
        case TokenKind::kEnd: return "the end of the file";
        case TokenKind::kString: return "a text";
        default: return "'" + t.text + "'";
    }
}

// Words for messages only; nothing is decided by them.
std::string TypeName(uint16_t type) {
    switch (type) {
        case w16::resources::kTypeBitmap: return "bitmap";
        case w16::resources::kTypeIcon: return "icon";
        case w16::resources::kTypeDialog: return "dialog";
        case w16::resources::kTypeString: return "string";
        default: return "resource";
    }
}

}  // namespace

// A number stands bare and a name in quotes, so that 101 and a resource named 'ABOUT' can be told
// apart in a message.
std::string ResourceName::Describe() const { return numbered ? std::to_string(id) : "'" + text + "'"; }

// The tokens and the file source are kept by reference and must outlive the parser. cursor_ is
// built from the member tokens_, which therefore has to stay declared before it.
ScriptParser::ScriptParser(const std::vector<Token>& tokens, FileSource& files, std::vector<std::string> includeDirs)
    : tokens_(tokens), cursor_(tokens_), files_(files), include_dirs_(std::move(includeDirs)) {}

// Tells statements apart by their first words: STRINGTABLE and LANGUAGE stand alone, and
// everything else is a name or number followed by a type. It is meant for one call per parser,
// since it uses up the cursor and moves the list out.
std::vector<Resource> ScriptParser::Parse() {
    while (!cursor_.AtEnd()) {
        const Token& t = cursor_.Peek();
        // The statement's first token gives the location kept in the resource, to which a later
        // duplicate refers back.
        const Location where = t.where;
        // Tested before names are considered, so STRINGTABLE and LANGUAGE can't serve as resource
        // names.
        if (t.IsKeyword("STRINGTABLE")) {
            cursor_.Next();
            StringTable();
            continue;
        }
        if (t.IsKeyword("LANGUAGE")) {
            cursor_.Next();
            // Both numbers are parsed, so bad syntax is still reported, and then dropped: the
            // language has no effect on the resources.
            ParseExpression(cursor_);
            Comma("in LANGUAGE");
            ParseExpression(cursor_);
            continue;
        }
        if (t.kind != TokenKind::kName && !StartsExpression(t))
            throw RcError(where, "unknown statement starting with " + Found(t));
        // A resource's name must be followed by a word for its type, so "FOO 12" is refused here
        // before FOO is taken for a name. A numbered resource can't be checked this way, as its
        // number is an expression that may span several tokens.
        if (t.kind == TokenKind::kName && cursor_.Peek(1).kind != TokenKind::kName)
            throw RcError(where, "unknown statement '" + t.text + "'");
        ResourceName name = NameOrNumber("resource name");
        const Token& type = cursor_.Next();
        if (type.IsKeyword("BITMAP")) {
            FileResource(w16::resources::kTypeBitmap, std::move(name), where);
        } else if (type.IsKeyword("ICON")) {
            FileResource(w16::resources::kTypeIcon, std::move(name), where);
        } else if (type.IsKeyword("DIALOG")) {
            Dialog(std::move(name), where);
        } else if (type.kind == TokenKind::kName &&
                   std::find(std::begin(kUnsupportedTypes), std::end(kUnsupportedTypes), Upper(type.text)) !=
                       std::end(kUnsupportedTypes)) {
            throw RcError(type.where, "resource type " + Upper(type.text) + " is not supported");
        } else if (!name.numbered) {
            // Two words in a row of which the second is no type: "FOO BAR" is blamed on FOO, as a
            // misspelt statement, while "5 BAR" is blamed on BAR. The name is still intact here,
            // because only the branches that accept a type move it away.
            throw RcError(where, "unknown statement '" + name.text + "'");
        } else {
            throw RcError(type.where, "unknown resource type " + Found(type));
        }
    }
    return std::move(resources_);
}

// Takes any number of options in any order, including none. Each statement calls it after its type
// keyword, before its own operands.
void ScriptParser::SkipLoadOptions() {
    while (cursor_.Peek().kind == TokenKind::kName && std::find(std::begin(kLoadOptions), std::end(kLoadOptions),
                                                                Upper(cursor_.Peek().text)) != std::end(kLoadOptions))
        cursor_.Next();
}

// Consumes the opening token and returns its location, which callers keep so that a missing END
// can be reported where the block began.
const Location& ScriptParser::BlockBegin(std::string_view what) {
    const Token& t = cursor_.Peek();
    if (!t.IsKeyword("BEGIN") && !t.IsPunct("{"))
        throw RcError(t.where, "expected BEGIN " + std::string(what) + ", found " + Found(t));
    return cursor_.Next().where;
}

// Only looks; the caller steps over the closing token itself. Either closing form ends a block,
// whichever form opened it. It is false at the end of the tokens, so the loops that wait for it
// must also test AtEnd.
bool ScriptParser::AtBlockEnd() const { return cursor_.Peek().IsKeyword("END") || cursor_.Peek().IsPunct("}"); }

// A name is taken as written, while anything else is evaluated as an expression and has to pass
// ToUnsigned16. `what` names the value in the message.
ResourceName ScriptParser::NameOrNumber(std::string_view what) {
    const Token& t = cursor_.Peek();
    ResourceName name;
    if (t.kind == TokenKind::kName) {
        name.numbered = false;
        name.text = cursor_.Next().text;
    } else {
        // Taken before ParseExpression moves the cursor, so that a fault points at the start of
        // the expression and not behind it.
        const Location where = t.where;
        name.id = ToUnsigned16(ParseExpression(cursor_), where, what);
    }
    return name;
}

// Positions and sizes are both signed 16-bit values, so a control may be placed at a negative x or
// y.
int16_t ScriptParser::Coordinate(std::string_view what) {
    const Location where = cursor_.Peek().where;
    return ToSigned16(ParseExpression(cursor_), where, what);
}

void ScriptParser::Comma(std::string_view context) { cursor_.ExpectPunct(",", context); }

// Two resources are the same when type and name agree. Names are compared without regard to case,
// so About and ABOUT clash, and a number never equals a name. An icon 1 and a bitmap 1 can stand
// side by side, but string 1 may occur only once, even across separate string tables.
void ScriptParser::Add(Resource resource) {
    const auto same = [&](const Resource& r) {
        return r.type == resource.type && r.name.numbered == resource.name.numbered &&
               (r.name.numbered ? r.name.id == resource.name.id : Upper(r.name.text) == Upper(resource.name.text));
    };
    auto it = std::find_if(resources_.begin(), resources_.end(), same);
    if (it != resources_.end())
        throw RcError(resource.where, "duplicate " + TypeName(resource.type) + " " + resource.name.Describe() +
                                          " (first defined at " + it->where.FileName() + ":" +
                                          std::to_string(it->where.line) + ")");
    resources_.push_back(std::move(resource));
}

// Adds one numbered resource per string, not one per table. An empty table is accepted and adds
// nothing.
void ScriptParser::StringTable() {
    // Load options and the ignored statements may come mixed and repeated, so the loop runs until
    // it meets something that is neither; BlockBegin then insists on BEGIN or {.
    for (;;) {
        SkipLoadOptions();
        if (cursor_.AcceptKeyword("LANGUAGE")) {
            ParseExpression(cursor_);
            Comma("in LANGUAGE");
            ParseExpression(cursor_);
        } else if (cursor_.AcceptKeyword("VERSION") || cursor_.AcceptKeyword("CHARACTERISTICS")) {
            ParseExpression(cursor_);
        } else {
            break;
        }
    }
    const Location begin = BlockBegin("after STRINGTABLE");
    while (!AtBlockEnd()) {
        if (cursor_.AtEnd()) throw RcError(begin, "missing END of this STRINGTABLE");
        const Location where = cursor_.Peek().where;
        Resource r;
        r.type = w16::resources::kTypeString;
        r.where = where;
        r.name.id = ToUnsigned16(ParseExpression(cursor_), where, "string id");
        // The comma is optional: both 1, "text" and 1 "text" are read.
        cursor_.AcceptPunct(",");
        const Token& text = cursor_.Peek();
        if (text.kind != TokenKind::kString)
            throw RcError(text.where, "expected the text of string " + r.name.Describe() + ", found " + Found(text));
        const std::string bytes = DecodeText(text.text, text.where);
        cursor_.Next();
        // Just the decoded bytes; no length or terminator is added here.
        r.data.assign(bytes.begin(), bytes.end());
        Add(std::move(r));
    }
    cursor_.Next();
}

// Reads the quoted file name, finds the file and stores what the bitmap or icon reader makes of
// its bytes.
void ScriptParser::FileResource(uint16_t type, ResourceName name, const Location& where) {
    SkipLoadOptions();
    const Token& file = cursor_.Peek();
    if (file.kind != TokenKind::kString)
        throw RcError(file.where, "expected the " + TypeName(type) + " file name in quotes, found " + Found(file));
    const std::string path = DecodePath(file.text, file.where);
    // Two locations are in play: faults in finding or reading the file point at its quoted name,
    // while the resource itself keeps the start of the statement.
    const Location fileWhere = file.where;
    cursor_.Next();
    // The search starts from the file that holds this line, which for an included script is not
    // the main one.
    auto found = SearchFile(files_, path, fileWhere.FileName(), include_dirs_);
    if (!found) throw RcError(fileWhere, "cannot find " + TypeName(type) + " file '" + path + "'");
    // The path where the file was found, which can differ from the one written in the script.
    data_files_.push_back(found->path);
    Resource r;
    r.type = type;
    r.name = std::move(name);
    r.where = where;
    // Whatever isn't a bitmap is read as an icon, so a further file type would need its own case
    // here.
    r.data = type == w16::resources::kTypeBitmap ? ReadBitmapFile(found->bytes, path, fileWhere)
                                                 : ReadIconFile(found->bytes, path, fileWhere);
    Add(std::move(r));
}

// Reads position and size, then options in any order up to BEGIN, then the controls. The style can
// be settled only after the last option, because several options contribute to it.
void ScriptParser::Dialog(ResourceName name, const Location& where) {
    SkipLoadOptions();
    DialogTemplate d;
    d.x = Coordinate("dialog x");
    Comma("between the dialog's numbers");
    d.y = Coordinate("dialog y");
    Comma("between the dialog's numbers");
    d.cx = Coordinate("dialog width");
    Comma("between the dialog's numbers");
    d.cy = Coordinate("dialog height");
    // Needed because a written style of 0 is a valid choice and must not be mistaken for a missing
    // STYLE.
    bool styled = false;
    // Bits implied by CAPTION and FONT are collected apart from d.style, so that a STYLE coming
    // after them can't wipe them out.
    uint32_t added = 0;
    for (;;) {
        const Token& t = cursor_.Peek();
        // Leaves the opening token in place for BlockBegin to consume.
        if (t.IsKeyword("BEGIN") || t.IsPunct("{")) break;
        if (t.kind != TokenKind::kName) throw RcError(t.where, "expected a dialog option or BEGIN, found " + Found(t));
        const std::string option = Upper(t.text);
        const Location optionWhere = t.where;
        cursor_.Next();
        if (option == "STYLE") {
            // Starts from 0, so a written style replaces the default style instead of adding to
            // it, and the last of several STYLE statements counts.
            d.style = ParseStyle(cursor_, 0);
            styled = true;
        } else if (option == "CAPTION") {
            const Token& text = cursor_.Peek();
            if (text.kind != TokenKind::kString)
                throw RcError(text.where, "expected the caption in quotes, found " + Found(text));
            d.caption = DecodeText(text.text, text.where);
            cursor_.Next();
            added |= Style(WS_CAPTION);
        } else if (option == "FONT") {
            const Location sizeWhere = cursor_.Peek().where;
            d.fontSize = ToUnsigned16(ParseExpression(cursor_), sizeWhere, "font size");
            Comma("after the font size");
            const Token& face = cursor_.Peek();
            if (face.kind != TokenKind::kString)
                throw RcError(face.where, "expected the font name in quotes, found " + Found(face));
            d.fontName = DecodeText(face.text, face.where);
            cursor_.Next();
            added |= Style(DS_SETFONT);
        } else if (option == "LANGUAGE") {
            ParseExpression(cursor_);
            Comma("in LANGUAGE");
            ParseExpression(cursor_);
        } else if (option == "VERSION" || option == "CHARACTERISTICS") {
            ParseExpression(cursor_);
        } else if (option == "MENU" || option == "CLASS" || option == "EXSTYLE") {
            // Refused, not skipped like LANGUAGE and VERSION, so the script's author learns that
            // the option would have no effect.
            throw RcError(optionWhere, "dialog option " + option + " is not supported");
        } else {
            throw RcError(optionWhere, "unknown dialog option '" + t.text + "'");
        }
    }
    // A dialog with CAPTION but no STYLE gets kDefaultDialogStyle plus WS_CAPTION. With STYLE
    // WS_CHILD and a FONT it gets WS_CHILD plus DS_SETFONT and nothing of the default.
    d.style = (styled ? d.style : kDefaultDialogStyle) | added;
    const Location begin = BlockBegin("of the dialog's controls");
    while (!AtBlockEnd()) {
        if (cursor_.AtEnd()) throw RcError(begin, "missing END of this DIALOG");
        if (d.controls.size() == kMaxControls) throw RcError(cursor_.Peek().where, "too many controls");
        d.controls.push_back(Control());
    }
    cursor_.Next();
    Resource r;
    r.type = w16::resources::kTypeDialog;
    r.name = std::move(name);
    r.where = where;
    r.data = EncodeDialog(d, where);
    Add(std::move(r));
}

// Finds the keyword's form, fills in its class and lets the method for its shape read the
// operands.
DialogControl ScriptParser::Control() {
    const Token& keyword = cursor_.Peek();
    const ControlForm* form = nullptr;
    for (const ControlForm& f : kControlForms)
        if (keyword.IsKeyword(f.keyword)) form = &f;
    if (form == nullptr) throw RcError(keyword.where, "unknown control statement " + Found(keyword));
    // Ends the messages of all operand checks, as in "in LTEXT".
    const std::string context = std::string("in ") + form->keyword;
    cursor_.Next();

    DialogControl c;
    c.className = form->className;
    const uint32_t style = kControlBase | form->style;
    switch (form->shape) {
        case Shape::kText: TextControl(c, style, context); break;
        case Shape::kEdit: EditControl(c, style, context); break;
        case Shape::kIcon: IconControl(c, style, context); break;
        case Shape::kGeneric: GenericControl(c, context); break;
    }
    return c;
}

// LTEXT, PUSHBUTTON and the like: "text", id, x, y, cx, cy [, style]
void ScriptParser::TextControl(DialogControl& c, uint32_t style, const std::string& context) {
    const Token& t = cursor_.Peek();
    if (t.kind != TokenKind::kString)
        throw RcError(t.where, "expected the control's text in quotes " + context + ", found " + Found(t));
    c.text = DecodeText(t.text, t.where);
    cursor_.Next();
    Comma(context);
    ControlId(c);
    Comma(context);
    ControlRectangle(c, context, false);
    ControlStyle(c, style);
}

// EDITTEXT id, x, y, cx, cy [, style]
void ScriptParser::EditControl(DialogControl& c, uint32_t style, const std::string& context) {
    // The statement has no text operand, so the control's text is left as it was.
    ControlId(c);
    Comma(context);
    ControlRectangle(c, context, false);
    ControlStyle(c, style);
}

// ICON name, id, x, y [, cx, cy [, style]]: the name of the icon resource that the static shows.
void ScriptParser::IconControl(DialogControl& c, uint32_t style, const std::string& context) {
    ControlTextOrReference(c);
    // A quoted icon name names the resource, as the bare name does.
    if (c.textKind == DialogControl::TextKind::kText) c.textKind = DialogControl::TextKind::kResourceName;
    Comma(context);
    ControlId(c);
    Comma(context);
    // A comma after x and y always announces a width, so a style can follow only a full size.
    // "ICON app, 5, 10, 10, 32" takes 32 as the width and then fails for want of a height.
    if (ControlRectangle(c, context, true))
        ControlStyle(c, style);
    else
        c.style = style;
}

// CONTROL text, id, class, style, x, y, cx, cy: any class, with the whole style written out.
void ScriptParser::GenericControl(DialogControl& c, const std::string& context) {
    ControlTextOrReference(c);
    Comma(context);
    ControlId(c);
    Comma(context);
    const Token& cls = cursor_.Peek();
    if (cls.kind == TokenKind::kString) {
        // A quoted class may be any name and keeps its spelling; a bare word must be one of the
        // predefined classes and is put in small letters.
        c.className = DecodeText(cls.text, cls.where);
    } else if (cls.kind == TokenKind::kName && std::find(std::begin(kPredefinedClasses), std::end(kPredefinedClasses),
                                                         Upper(cls.text)) != std::end(kPredefinedClasses)) {
        c.className = Lower(cls.text);
    } else {
        throw RcError(cls.where, "expected the control's class " + context + ", found " + Found(cls));
    }
    if (c.className.empty()) throw RcError(cls.where, "the control's class name is empty");
    cursor_.Next();
    Comma(context);
    // Here the style is required and stands before the rectangle, unlike in the other forms. It
    // starts from kControlBase, so the control is a visible child without saying so.
    c.style = ParseStyle(cursor_, kControlBase);
    Comma(context);
    ControlRectangle(c, context, false);
}

// A quoted text, a resource's name, or its number.
void ScriptParser::ControlTextOrReference(DialogControl& c) {
    const Token& t = cursor_.Peek();
    if (t.kind == TokenKind::kString) {
        c.text = DecodeText(t.text, t.where);
        cursor_.Next();
    } else if (t.kind == TokenKind::kName) {
        c.textKind = DialogControl::TextKind::kResourceName;
        c.text = cursor_.Next().text;
    } else {
        c.textKind = DialogControl::TextKind::kResourceNumber;
        // Names and strings were handled above, so NameOrNumber takes its number branch and id is
        // the value read.
        c.resourceNumber = NameOrNumber("icon resource").id;
    }
}

void ScriptParser::ControlId(DialogControl& c) {
    const Location where = cursor_.Peek().where;
    c.id = ToId16(ParseExpression(cursor_), where, "control id");
}

// x, y, cx, cy; with `sizeOptional`, false when the statement ends after x, y.
bool ScriptParser::ControlRectangle(DialogControl& c, const std::string& context, bool sizeOptional) {
    c.x = Coordinate("control x");
    Comma(context);
    c.y = Coordinate("control y");
    // Only peeks at the comma, so that the shared path below can consume it whether or not the
    // size is optional.
    if (sizeOptional && !cursor_.Peek().IsPunct(",")) return false;
    Comma(context);
    c.cx = Coordinate("control width");
    Comma(context);
    c.cy = Coordinate("control height");
    return true;
}

// The form's style, or what a trailing ", style" makes of it.
void ScriptParser::ControlStyle(DialogControl& c, uint32_t style) {
    c.style = style;
    // The form's style is handed over as the starting value, so a trailing style works on it and
    // doesn't start from 0 as a dialog's STYLE does.
    if (cursor_.AcceptPunct(",")) c.style = ParseStyle(cursor_, c.style);
}

}  // namespace rc
