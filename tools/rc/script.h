// The statements of a resource script: STRINGTABLE, BITMAP, ICON and DIALOG, over preprocessed tokens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialog_template.h"
#include "expression.h"
#include "file_source.h"
#include "token.h"

namespace rc {

struct ResourceName {
    bool numbered = true;
    uint16_t id = 0;
    std::string text;  // a named resource's name as written

    std::string Describe() const;
};

struct Resource {
    uint16_t type = 0;
    ResourceName name;
    std::vector<uint8_t> data;
    Location where;
};

class ScriptParser {
public:
    // Bitmap and icon files are looked for like included files: beside the script line that names them,
    // then in the include directories.
    ScriptParser(const std::vector<Token>& tokens, FileSource& files, std::vector<std::string> includeDirs);

    // Every resource in the order of the script, a string table giving one resource per string.
    std::vector<Resource> Parse();

    // The bitmap and icon files read.
    const std::vector<std::string>& DataFiles() const { return data_files_; }

private:
    void StringTable();
    void FileResource(uint16_t type, ResourceName name, const Location& where);
    void Dialog(ResourceName name, const Location& where);
    DialogControl Control();
    void TextControl(DialogControl& c, uint32_t style, const std::string& context);
    void EditControl(DialogControl& c, uint32_t style, const std::string& context);
    void IconControl(DialogControl& c, uint32_t style, const std::string& context);
    void GenericControl(DialogControl& c, const std::string& context);
    void ControlTextOrReference(DialogControl& c);
    void ControlId(DialogControl& c);
    bool ControlRectangle(DialogControl& c, const std::string& context, bool sizeOptional);
    void ControlStyle(DialogControl& c, uint32_t style);
    void SkipLoadOptions();
    const Location& BlockBegin(std::string_view what);
    bool AtBlockEnd() const;
    ResourceName NameOrNumber(std::string_view what);
    int16_t Coordinate(std::string_view what);
    void Comma(std::string_view context);
    void Add(Resource resource);

    const std::vector<Token>& tokens_;
    TokenCursor cursor_;
    FileSource& files_;
    std::vector<std::string> include_dirs_;
    std::vector<std::string> data_files_;
    std::vector<Resource> resources_;
};

}  // namespace rc
