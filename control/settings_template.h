// The commented PENTRACE.DEF that --init writes, for today's EAGLE, and the settings an option
// run takes when the current directory has none.
#pragma once

#include <string_view>

namespace pentrace {

// CR LF lines; every comment line begins with "#", which no key does, and holds no comma.
extern const std::string_view kSettingsTemplate;

// The same keys and values without the comments, and without the picture: what an option run
// reads when there is no PENTRACE.DEF.
extern const std::string_view kBuiltInSettings;

}  // namespace pentrace
