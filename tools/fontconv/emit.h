// Writes the cell tables as a C++ source that defines the tables declared in w16/gdi/font_tables.h.
#pragma once

#include <ostream>
#include <string>

#include "cells.h"

namespace fontconv {

void WriteTables(const CellTables& tables, const std::string& sourceName, std::ostream& out);

}  // namespace fontconv
