#pragma once

#include "services/section.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AuthService;

// The back-office frame: the sections the signed-in role may see, the one shown, the narrow bar's five
// slots, the start section, navigation requests from other screens, the theme switch and sign-out.
// QML knows sections by their all-sections index (Section's number, 0 "Inicio" … 6 "Ajustes"); the
// frame shows them by position among the visible ones.
class MainScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // One map per visible section: index, label, icon, view (a view under qml/screens), placeholder.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
    // The same maps for all seven sections, in index order: the frame keeps one place per section so a
    // role change builds or drops only the sections it concerns.
    Q_PROPERTY(QVariantList allSections READ allSections CONSTANT)
    Q_PROPERTY(QList<int> visibleIndices READ visibleIndices NOTIFY sectionsChanged)
    Q_PROPERTY(int currentPosition READ currentPosition NOTIFY currentChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
    Q_PROPERTY(QString title READ title NOTIFY currentChanged)
    Q_PROPERTY(int narrowSlot READ narrowSlot NOTIFY currentChanged)
    Q_PROPERTY(QVariantList narrowSlots READ narrowSlots CONSTANT)
    Q_PROPERTY(QString userName READ userName NOTIFY userChanged)
    Q_PROPERTY(QString userRole READ userRole NOTIFY userChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY userChanged)
    // The theme switch names the mode it leads to: "Modo claro" with a sun while dark, and back.
    Q_PROPERTY(QString themeLabel READ themeLabel NOTIFY userChanged)
    Q_PROPERTY(QString themeIcon READ themeIcon NOTIFY userChanged)

public:
    explicit MainScreen(QObject *parent = nullptr);
    // For tests: a frame over another session service.
    explicit MainScreen(AuthService *auth, QObject *parent = nullptr);

    // Rules of the frame, without state.
    static QList<int> visibleIndicesFor(bool esAdmin);
    static int posOf(const QList<int> &visible, int index);
    static QString labelOf(int index);
    static QString iconOf(int index);
    // The view of a section, or "" while that section's screen is not part of the program yet.
    static QString viewOf(int index);
    // Narrow layout: which of the five slots is lit for a section, and which section a slot opens.
    static int slotForIndex(int index);
    static int indexForSlot(int slot);
    // The position to open on for a stored start section (anything unusable opens the first section).
    static int startPosition(const QList<int> &visible, const QVariant &stored);
    static QString userNameOf(const QString &nombre);
    // Asks the section's screen to reload (dashboard, people, groups, models); others do nothing.
    static void _pingSection(int index);

    QList<int> visibleIndices() const { return m_visible; }
    QVariantList sections() const;
    static QVariantList allSections();
    int currentPosition() const { return m_position; }
    int currentIndex() const;
    QString title() const { return labelOf(currentIndex()); }
    int narrowSlot() const { return slotForIndex(currentIndex()); }
    QVariantList narrowSlots() const;
    QString userName() const;
    QString userRole() const;
    QString avatarUrl() const;
    QString themeLabel() const;
    QString themeIcon() const;
    int _posOf(int index) const { return posOf(m_visible, index); }

    // A side-panel entry was chosen (by position); choosing the shown section reloads it.
    Q_INVOKABLE void chooseEntry(int position);
    // A slot of the narrow bar was chosen.
    Q_INVOKABLE void chooseSlot(int slot);
    Q_INVOKABLE void toggleTheme();
    // Opens the sign-out sheet; after signing out the sign-in screen replaces the frame.
    Q_INVOKABLE void logout();

signals:
    void sectionsChanged();
    void currentChanged();
    void userChanged();

private:
    static QVariantMap sectionOf(int index);
    void _refreshSections();
    void _applyStartTab();
    void _onNavRequest();
    void _show(int position, int pingIndex);

    QPointer<AuthService> m_auth;
    QList<int> m_visible;
    int m_position = 0;
};
