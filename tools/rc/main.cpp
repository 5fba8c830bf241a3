// w16rc: compiles a program's resource script and module definition into one C++ source file, or makes a
// picture of one of its icons for the desktop's menus.
//
//   w16rc [-I DIR]... [--depfile FILE] -o OUT.cpp SCRIPT.rc MODULE.def
//   w16rc [-I DIR]... [--depfile FILE] --icon ID SIZE -o OUT.png SCRIPT.rc MODULE.def
//
// Exit code 0 on success; 1 when an input is faulty, after "FILE:LINE: what is wrong" on stderr, leaving the
// output (and the depfile) neither created nor changed; 2 for wrong arguments.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "compiler.h"
#include "icon_png.h"
#include "pending_file.h"

namespace {

struct Arguments {
    rc::CompileInput input;
    std::string output;
    std::string depfile;
    std::optional<uint16_t> icon;  // --icon: the icon to picture, and the picture's size
    int iconSize = 0;
};

// A whole decimal number from 1 to `most`, or nullopt.
std::optional<int> Number(const char* text, int most) {
    int value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9' || value > most) return std::nullopt;
        value = value * 10 + (*c - '0');
    }
    if (!*text || value < 1 || value > most) return std::nullopt;
    return value;
}

int Usage(const std::string& problem) {
    std::cerr << "w16rc: " << problem << "\n"
              << "usage: w16rc [-I DIR]... [--depfile FILE] -o OUT.cpp SCRIPT.rc MODULE.def\n"
              << "       w16rc [-I DIR]... [--depfile FILE] --icon ID SIZE -o OUT.png SCRIPT.rc MODULE.def\n";
    return 2;
}

bool ParseArguments(int argc, char** argv, Arguments* args, std::string* problem) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&](const std::string& flag) -> const char* {
            if (i + 1 >= argc) {
                *problem = flag + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "-I") {
            const char* v = value(a);
            if (!v) return false;
            args->input.includeDirs.push_back(v);
        } else if (a.size() > 2 && a.compare(0, 2, "-I") == 0) {
            args->input.includeDirs.push_back(a.substr(2));
        } else if (a == "-o") {
            const char* v = value(a);
            if (!v) return false;
            args->output = v;
        } else if (a == "--depfile") {
            const char* v = value(a);
            if (!v) return false;
            args->depfile = v;
        } else if (a == "--icon") {
            const char* id = value(a);
            const char* size = id ? value(a) : nullptr;
            if (!size) return false;
            const auto number = Number(id, 65535);
            const auto side = Number(size, 1024);
            if (!number || !side) {
                *problem = "--icon takes an icon number (1 to 65535) and a size (1 to 1024)";
                return false;
            }
            args->icon = static_cast<uint16_t>(*number);
            args->iconSize = *side;
        } else if (!a.empty() && a[0] == '-') {
            *problem = "unknown option " + a;
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) {
        *problem = "expected one script and one module definition";
        return false;
    }
    if (args->output.empty()) {
        *problem = "no output file (-o)";
        return false;
    }
    args->input.scriptPath = positional[0];
    args->input.definitionPath = positional[1];
    return true;
}

// Make-style escaping of a path in a depfile.
std::string DepPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

std::string Depfile(const std::string& output, const std::vector<std::string>& dependencies) {
    std::string text = DepPath(output) + ":";
    std::vector<std::string> seen;
    for (const auto& d : dependencies) {
        const std::string abs = std::filesystem::absolute(d).lexically_normal().string();
        bool again = false;
        for (const auto& s : seen) again = again || s == abs;
        if (again) continue;
        seen.push_back(abs);
        text += " \\\n  " + DepPath(abs);
    }
    return text + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    std::string problem;
    if (!ParseArguments(argc, argv, &args, &problem)) return Usage(problem);
    try {
        rc::DiskFileSource files;
        const rc::CompiledProgram program = rc::Compile(args.input, files);
        const std::string label = std::filesystem::path(args.input.scriptPath).filename().string() + " and " +
                                  std::filesystem::path(args.input.definitionPath).filename().string();
        rc::PendingFile output(args.output);
        const std::string made =
            args.icon ? rc::IconPng(program, args.input, *args.icon, args.iconSize) : rc::EmitCpp(program, label);
        if (!output.Write(made)) throw rc::RcError(args.output, 0, "cannot write the file");
        std::optional<rc::PendingFile> depfile;
        if (!args.depfile.empty()) {
            depfile.emplace(args.depfile);
            if (!depfile->Write(Depfile(args.output, program.dependencies)))
                throw rc::RcError(args.depfile, 0, "cannot write the file");
        }
        if (depfile && !depfile->Commit()) throw rc::RcError(args.depfile, 0, "cannot write the file");
        if (!output.Commit()) throw rc::RcError(args.output, 0, "cannot write the file");
    } catch (const rc::RcError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
