#pragma once

// Inside server/transport only: GMime's start-up and ownership of its objects.

#include <QString>
#include <gmime/gmime.h>
#include <utility>

namespace transport::gmime {

// GMime is started once per process, on first use.
void ensureStarted();

// Holds one reference of a GObject and drops it when it goes.
template <typename T> class Ref
{
public:
    Ref() = default;
    explicit Ref(T *object) : m_object(object) {}
    ~Ref()
    {
        if (m_object)
            g_object_unref(m_object);
    }
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    Ref(Ref &&other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}

    T *get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T *m_object = nullptr;
};

// Takes a string GMime allocated with g_malloc and frees it.
QString takeString(char *text);

} // namespace transport::gmime
