#pragma once

namespace kvt {

// Installs an implementation as Interface::current() while it lives and puts
// the previous one back afterwards; a member of the implementing class.
template <class Interface>
class ScopedCurrent {
public:
    explicit ScopedCurrent(Interface *implementation) : m_previous(Interface::setCurrent(implementation)) {}
    ~ScopedCurrent() { Interface::setCurrent(m_previous); }
    ScopedCurrent(const ScopedCurrent &) = delete;
    ScopedCurrent &operator=(const ScopedCurrent &) = delete;

private:
    Interface *m_previous;
};

} // namespace kvt
