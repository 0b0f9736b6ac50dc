#pragma once

#include <functional>
#include <utility>

namespace platform {

template <class Part, class Signature> class Pluggable;

// The one way a program plugs in a window or library that another part of the
// suite builds: the part's interface derives from Pluggable<Interface,
// Made(Args...)>, the program's start calls Interface::setFactory once, and the
// interface's own accessor makes one where it is needed. Each interface has its
// own maker, so a maker of the wrong type does not compile.
template <class Part, class Made, class... Args> class Pluggable<Part, Made(Args...)>
{
public:
    using Factory = std::function<Made(Args...)>;

    // An empty factory removes the one installed.
    static void setFactory(Factory factory) { maker() = std::move(factory); }
    static bool hasFactory() { return static_cast<bool>(maker()); }

protected:
    Pluggable() = default;
    ~Pluggable() = default;

    // Empty when no maker is installed or the maker made none.
    static Made make(Args... args)
    {
        const Factory &f = maker();
        return f ? f(std::forward<Args>(args)...) : Made{};
    }

private:
    static Factory &maker()
    {
        static Factory f;
        return f;
    }
};

} // namespace platform
