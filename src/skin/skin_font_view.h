#pragma once
// The skin's fonts on this system: the language tables name Windows fonts, which are mapped
// to metric-compatible free fonts where Debian has them.

#include <QFont>
#include <string>

namespace orvane {

// Calibri becomes Carlito; Arial Narrow becomes Liberation Sans Narrow, or the plain face
// of its family when the narrow one is not installed; any other name is asked for as it is
// and Qt falls back from there.
QFont FreeFontFor(const std::string& skinFont);

}  // namespace orvane
