// Module lookup: the modules other than the program that a program may find procedures in. The platform has
// none of its own; a service the display offers (the pen services) is made known here when the desktop
// opens, under its module handle.
#pragma once

#include <span>

#include <w16/w16.h>

namespace w16::modules {

struct Procedure {
    const char* name;  // as GetProcAddress asks for it, compared without regard to letter case
    FARPROC address;
};

// Makes `module` present with the procedures it exports by name; the table must outlive the module's
// presence. Withdraw makes it absent again.
void Provide(HMODULE module, std::span<const Procedure> procedures);
void Withdraw(HMODULE module);
bool IsPresent(HMODULE module);

}  // namespace w16::modules
