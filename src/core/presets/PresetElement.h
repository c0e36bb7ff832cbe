#pragma once

#include <QString>

#include <vector>

namespace kvt {

// One element of a parsed preset: its name, the character data directly
// inside it and its child elements. Presets carry no attributes.
struct PresetElement {
    QString name;
    QString text;
    std::vector<PresetElement> children;

    // The first child of that name (names are case-sensitive), or null.
    const PresetElement *child(const QString &childName) const
    {
        for (const PresetElement &c : children) {
            if (c.name == childName)
                return &c;
        }
        return nullptr;
    }
};

} // namespace kvt
