#pragma once

#include <cstdint>

// A control colour: either one of the system's own roles or an (R,G,B) value.
// Plain value type; any thread.
struct Colour {
    enum class Kind : std::uint8_t { Default, WindowText, Rgb };

    Kind kind = Kind::Default;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    static constexpr Colour rgb(int red, int green, int blue)
    {
        return Colour{Kind::Rgb, static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                      static_cast<std::uint8_t>(blue)};
    }
    static constexpr Colour windowText() { return Colour{Kind::WindowText, 0, 0, 0}; }
    static constexpr Colour byDefault() { return Colour{}; }

    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};
