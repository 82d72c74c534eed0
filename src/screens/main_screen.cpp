/*
 * Maps the seven sections' indices to labels, icons, views and narrow-bar slots, and keeps which
 * sections the role may see and the position shown. A role change reported by AuthService rebuilds
 * the visible list. NavBus requests, chosen entries and chosen slots all go through _show, which
 * moves the position and then asks that section's refresh tick to reload. The start position is
 * read from the stored preference once, in the constructor.
 */
#include "screens/main_screen.h"

#include "services/auth_service.h"
#include "services/nav_bus.h"
#include "services/preferences.h"
#include "services/refresh_tick.h"
#include "services/ui.h"
#include "services/view_registry.h"
#include "widgets/logout_dialog.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// One row of the section table: the label text, the icon name and the view the section opens.
struct SectionInfo {
    const char *label;
    const char *icon;
    View view;
};

// Index order is the all-sections index.
const std::array<SectionInfo, kSectionCount> kSections{{
    {"Inicio", "home", View::Dashboard},
    {"Personas", "people", View::Personas},
    {"Grupos", "groups", View::Grupos},
    {"Modelos", "face_retouching_natural", View::Modelos},
    {"Castings", "camera", View::Castings},
    {"Usuarios", "shield", View::Usuarios},
    {"Ajustes", "settings", View::Ajustes},
}};

// Every table lookup below checks this first, so kSections is never indexed out of range.
bool validIndex(int index) {
    return sectionAt(index).has_value();
}

} // namespace

MainScreen::MainScreen(QObject *parent) : MainScreen(&AuthService::instance(), parent) {}

MainScreen::MainScreen(AuthService *auth, QObject *parent) : QObject(parent), m_auth(auth) {
    // The visible list is built before anything else; a null auth counts as not admin.
    m_visible = visibleIndicesFor(m_auth && m_auth->esAdmin());
    connect(m_auth, &AuthService::changed, this, [this] {
        _refreshSections();
        emit userChanged();
    });
    connect(&NavBus::instance(), &NavBus::requestChanged, this, &MainScreen::_onNavRequest);
    // Needs m_visible filled, since the stored index is turned into a position within it.
    _applyStartTab();
}

QList<int> MainScreen::visibleIndicesFor(bool esAdmin) {
    QList<int> visible;
    for (Section section : {Section::Dashboard, Section::Personas, Section::Grupos, Section::Modelos,
                            Section::Castings, Section::Usuarios, Section::Ajustes}) {
        // Only Usuarios depends on the role: a non-admin gets six indices, an admin all seven, in
        // section order.
        if (section != Section::Usuarios || esAdmin)
            visible << indexOf(section);
    }
    return visible;
}

// -1 when the section is not in the visible list.
int MainScreen::posOf(const QList<int> &visible, int index) {
    return int(visible.indexOf(index));
}

QString MainScreen::labelOf(int index) {
    return validIndex(index) ? QString::fromUtf8(kSections[size_t(index)].label) : QString();
}

QString MainScreen::iconOf(int index) {
    return validIndex(index) ? QString::fromLatin1(kSections[size_t(index)].icon) : QString();
}

QString MainScreen::viewOf(int index) {
    if (!validIndex(index))
        return {};
    return ViewRegistry::name(kSections[size_t(index)].view);
}

// Seven sections share five slots, so Modelos lights slot 1, and Usuarios and Ajustes light slot
// 4.
int MainScreen::slotForIndex(int index) {
    const std::optional<Section> section = sectionAt(index);
    if (!section)
        return -1;
    switch (*section) {
    case Section::Dashboard:
        return 0;
    case Section::Personas:
    case Section::Modelos: // "Modelos" lives under "Personas" on narrow windows
        return 1;
    case Section::Grupos:
        return 2;
    case Section::Castings:
        return 3;
    case Section::Usuarios:
    case Section::Ajustes:
        return 4;
    }
    return -1;
}

// Each slot opens one section, and slot 4 opens Ajustes; a slot outside 0 to 4 gives -1.
int MainScreen::indexForSlot(int slot) {
    static constexpr std::array<Section, 5> sections{Section::Dashboard, Section::Personas, Section::Grupos,
                                                     Section::Castings, Section::Ajustes};
    return slot >= 0 && slot < int(sections.size()) ? indexOf(sections[size_t(slot)]) : -1;
}

// A missing or non-numeric value, the dashboard, or a section the role can't see all open position
// 0; a stored 6 (Ajustes) for a non-admin, whose visible list is [0,1,2,3,4,6], opens position 5.
int MainScreen::startPosition(const QList<int> &visible, const QVariant &stored) {
    bool ok = false;
    const int index = stored.isValid() ? stored.toInt(&ok) : 0;
    if (!ok || index == indexOf(Section::Dashboard))
        return 0;
    const int position = posOf(visible, index);
    return position == -1 ? 0 : position;
}

QString MainScreen::userNameOf(const QString &nombre) {
    // A blank or whitespace-only name shows "Usuario"; any other name is kept untrimmed.
    return nombre.trimmed().isEmpty() ? u"Usuario"_s : nombre;
}

void MainScreen::_pingSection(int index) {
    const std::optional<Section> section = sectionAt(index);
    // Only sections that have a refresh tick reload; for the others this does nothing.
    if (RefreshTick *tick = section ? RefreshTick::forSection(*section) : nullptr)
        tick->request();
}

QVariantMap MainScreen::sectionOf(int index) {
    return {{u"index"_s, index},
            {u"label"_s, labelOf(index)},
            {u"icon"_s, iconOf(index)},
            {u"view"_s, viewOf(index)}};
}

QVariantList MainScreen::sections() const {
    QVariantList list;
    for (int index : m_visible)
        list << sectionOf(index);
    return list;
}

QVariantList MainScreen::allSections() {
    QVariantList list;
    for (int index = 0; index < kSectionCount; ++index)
        list << sectionOf(index);
    return list;
}

int MainScreen::currentIndex() const {
    // value() gives -1 when the position is outside the visible list, so title() is then "" and
    // narrowSlot() is -1.
    return m_visible.value(m_position, -1);
}

QVariantList MainScreen::narrowSlots() const {
    QVariantList entries;
    // Slot 4 shows "Más" with its own icon instead of Ajustes's label and icon, though choosing it
    // opens Ajustes.
    for (int slot = 0; slot < 5; ++slot) {
        const int index = indexForSlot(slot);
        const bool more = slot == 4;
        entries << QVariantMap{{u"label"_s, more ? u"Más"_s : labelOf(index)},
                               {u"icon"_s, more ? u"more_horiz"_s : iconOf(index)}};
    }
    return entries;
}

QString MainScreen::userName() const {
    return userNameOf(m_auth ? m_auth->nombre() : QString());
}

QString MainScreen::userRole() const {
    return m_auth ? m_auth->rol().toUpper() : QString();
}

QString MainScreen::avatarUrl() const {
    return m_auth ? m_auth->avatarUrl() : QString();
}

QString MainScreen::themeLabel() const {
    return m_auth && !m_auth->isDark() ? u"Modo oscuro"_s : u"Modo claro"_s;
}

QString MainScreen::themeIcon() const {
    return m_auth && !m_auth->isDark() ? u"dark_mode"_s : u"light_mode"_s;
}

void MainScreen::chooseEntry(int position) {
    // Positions outside the visible list are ignored.
    if (position < 0 || position >= m_visible.size())
        return;
    _show(position, m_visible[position]);
}

void MainScreen::chooseSlot(int slot) {
    const int index = indexForSlot(slot);
    // A slot whose section the role can't see does nothing.
    const int position = _posOf(index);
    if (position != -1)
        _show(position, index);
}

void MainScreen::toggleTheme() {
    if (m_auth)
        m_auth->toggleTheme();
}

void MainScreen::logout() {
    showStaffLogout(m_auth, this);
}

void MainScreen::_refreshSections() {
    // Signed out: the frame is on its way out; rebuilding its sections would only reload them.
    if (!m_auth || !m_auth->hasUserData())
        return;
    const QList<int> visible = visibleIndicesFor(m_auth && m_auth->esAdmin());
    // An unchanged list emits nothing, so a session change that keeps the role leaves the sections
    // alone.
    if (visible == m_visible)
        return;
    m_visible = visible;
    // The position is kept as a number; it only has to stay inside the shorter list.
    m_position = qMin(m_position, int(m_visible.size()) - 1);
    // An admin on Ajustes at position 6 who loses the role gets min(6, 5) = 5, which is Ajustes
    // again in [0,1,2,3,4,6]; both signals fire so QML rereads the list and the position.
    emit sectionsChanged();
    emit currentChanged();
}

void MainScreen::_applyStartTab() {
    // The preference holds an all-sections index, not a position.
    m_position = startPosition(m_visible, Preferences::value(u"start_tab_all_index"_s));
}

void MainScreen::_onNavRequest() {
    // An empty request is ignored, and so is a section the role can't see.
    const std::optional<Section> section = NavBus::instance().request();
    if (!section)
        return;
    const int index = indexOf(*section);
    const int position = _posOf(index);
    if (position != -1)
        _show(position, index);
}

void MainScreen::_show(int position, int pingIndex) {
    // Only a real move emits currentChanged, but the ping always runs, so choosing the shown
    // section reloads it.
    if (position != m_position) {
        m_position = position;
        emit currentChanged();
    }
    _pingSection(pingIndex);
}
