#pragma once
// orvanectl option, register, usb and customer: what only the engineer page edits in the
// vendor section and the info block.

#include "cli/commands.h"

namespace orvane::cli {

// option                      the 21 controller option lists: byte, bits and the entry shown
// option NAME ENTRY           an entry of a list by control name and entry text
//                             ("option cb_CPILevel 4th")
int RunOption(CommandContext& context);

// register                    the 31 sensor registers and the two LED init bytes, in hex
// register NAME HEX           one of them, 00..FF ("register edt_MaxShut 48")
int RunRegister(CommandContext& context);

// usb                         the USB vendor and product id and the product string
// usb vid|pid XXXX            with --yes: a new id, four hex digits (0000 refused)
// usb string TEXT             the product string, at most 16 characters of 8 bits
int RunUsb(CommandContext& context);

// customer                    the customer ids of the info block and whether the tool accepts them
// customer VENDOR PRODUCT     with --yes: new ids, 0..255 each
int RunCustomer(CommandContext& context);

}  // namespace orvane::cli
