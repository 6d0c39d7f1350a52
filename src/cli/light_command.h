#pragma once
// orvanectl light: the lighting type, its modes, speed, colours, strip and profile colour.

#include "cli/commands.h"

namespace orvane::cli {

// light                               the type, the modes (name, enabled), the current mode, the
//                                     speed, the ten colours, the strip of the type, the
//                                     breathing values and the profile colour
// light mode TILE                     make a shown mode tile (1..7) current
// light speed 1..10                   the speed level (step time 5 x level)
// light colour N RRGGBB               lighting colour N (1..10)
// light modes 1,3,5 | none            the enabled mode positions (the type's visible boxes)
// light strip count N                 MCULED 4..13, BMRLED 1..7 LEDs
// light strip step 0..7               MCULED, BMRLED and RGB strips
// light strip brightness full|half    MCULED strips
// light profile-colour 1..10|fixed    the colour of the current profile (byte 164)
// light type RGB|Sync|MCULED|BMRLED   with --engineer: every mode of the type enabled, its
//                                     default mode current
int RunLight(CommandContext& context);

}  // namespace orvane::cli
