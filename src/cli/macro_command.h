#pragma once
// orvanectl macro: the PC macro library and the mouse's macros.

#include "cli/commands.h"

namespace orvane::cli {

// macro [list]                  the library's macros (name, body length) and the mouse's
//                               (name, address, record length, the buttons bound to them)
// macro show NAME               a macro's rows, delay and release modes and bytes (the
//                               library's macro of that name, else the mouse's)
// macro new NAME                a new, empty library macro
// macro rename OLD NEW          a library macro's new name
// macro delete NAME             removes a library macro
// macro export NAME FILE        the macro's 272 bytes to FILE (".bin" added unless it ends so)
// macro export-all FILE         the library's 27,200 bytes to FILE
// macro import FILE             a single-macro file into the library
// macro import-all FILE         a whole-library file replaces the records it holds
// macro add NAME                the library macro into the mouse (profiles and area written)
// macro remove NAME             the mouse's macro out of the mouse; buttons follow their macros
// macro bind PROFILE BUTTON NAME
//                               a profile button plays the mouse's macro NAME
// --library FILE replaces the library file.
int RunMacro(CommandContext& context);

}  // namespace orvane::cli
