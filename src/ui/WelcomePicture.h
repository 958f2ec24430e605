#pragma once

#include <QByteArray>

// The picture of the Welcome page shown while the program loads, drawn once: a PNG of
// two sine traces on an instrument screen under the product name. UI thread (painting).
namespace WelcomePicture {

QByteArray png();

} // namespace WelcomePicture
