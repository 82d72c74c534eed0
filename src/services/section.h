#pragma once

#include <optional>

// The back-office sections. The numbers are the all-sections index: the frame's order, the start
// section stored in the preferences and the section maps QML binds to all use them.
enum class Section { Dashboard = 0, Personas, Grupos, Modelos, Castings, Usuarios, Ajustes };

inline constexpr int kSectionCount = 7;

constexpr int indexOf(Section section) {
    return static_cast<int>(section);
}

// The section with an all-sections index that came from QML or the preferences; nothing for others.
constexpr std::optional<Section> sectionAt(int index) {
    if (index < 0 || index >= kSectionCount)
        return std::nullopt;
    return static_cast<Section>(index);
}
