/*
 * Declares the program's views once, as an X-macro list. The list is expanded into the View enum,
 * into the Views name constants and, in the registry's source, into the names table. Every
 * expansion walks the same list in the same order, so a View's integer value equals the position
 * of its file name in ViewRegistry::names(). ViewRegistry gives C++ the name table and lookups. As
 * a QML singleton, it gives QML the URL lookup for a name.
 */
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Forward declarations suffice because create() only takes these as unused pointers.
class QQmlEngine;
class QJSEngine;

// Every view the program opens, named once. A view's name is its file under qml/screens without
// ".qml"; flows and the frame use the constants below, and a test compiles every entry, so a misspelt
// or missing file fails a test instead of showing an empty screen.
#define VELMORA_VIEWS(X)                                                                                     \
    X(MainScreen, "MainScreenView")                                                                          \
    X(SectionPlaceholder, "SectionPlaceholderView")                                                          \
    X(ScreenPlaceholder, "ScreenPlaceholderView")                                                            \
    X(LogoutSheet, "LogoutSheetView")                                                                        \
    X(Login, "auth/LoginScreenView")                                                                         \
    X(RecuperarPassword, "auth/RecuperarPasswordScreenView")                                                 \
    X(Dashboard, "dashboard/DashboardScreenView")                                                            \
    X(Personas, "personas/PersonasScreenView")                                                               \
    X(PersonasFiltros, "personas/PersonasFiltrosView")                                                       \
    X(PersonaForm, "personas/PersonaFormScreenView")                                                         \
    X(PersonaDetalle, "personas/PersonaDetalleScreenView")                                                   \
    X(GrupoPicker, "personas/GrupoPickerView")                                                               \
    X(RetirarGrupo, "personas/RetirarGrupoView")                                                             \
    X(ErroresGrupo, "personas/ErroresGrupoView")                                                             \
    X(FotoOpciones, "personas/FotoOpcionesView")                                                             \
    X(PolaroidPreview, "personas/PolaroidPreviewScreenView")                                                 \
    X(PaquetePolaroid, "personas/PaquetePolaroidView")                                                       \
    X(Grupos, "grupos/GruposScreenView")                                                                     \
    X(GrupoForm, "grupos/GrupoFormView")                                                                     \
    X(GrupoDetalle, "grupos/GrupoDetalleScreenView")                                                         \
    X(ClaseForm, "grupos/ClaseFormView")                                                                     \
    X(RegistroAsistencia, "grupos/RegistroAsistenciaView")                                                   \
    X(EstudianteDetalle, "grupos/EstudianteDetalleScreenView")                                               \
    X(Modelos, "modelos/ModelosScreenView")                                                                  \
    X(Castings, "castings/CastingsScreenView")                                                               \
    X(CastingDetalle, "castings/CastingDetalleView")                                                         \
    X(CastingAcciones, "castings/CastingAccionesView")                                                       \
    X(CastingForm, "castings/CastingFormView")                                                               \
    X(Usuarios, "usuarios/UsuariosScreenView")                                                               \
    X(UsuarioForm, "usuarios/UsuarioFormScreenView")                                                         \
    X(Ajustes, "ajustes/AjustesScreenView")                                                                  \
    X(AjustesFotoSheet, "ajustes/AjustesFotoSheetView")                                                      \
    X(AjustesPerfilSheet, "ajustes/AjustesPerfilSheetView")                                                  \
    X(AjustesPasswordSheet, "ajustes/AjustesPasswordSheetView")                                              \
    X(Activacion, "portal/PrimerIngresoScreenView")                                                          \
    X(PortalShell, "portal/PortalShellView")                                                                 \
    X(FotoVisor, "portal/FotoVisorView")                                                                     \
    X(PortalPasswordSheet, "portal/PortalPasswordSheetView")                                                 \
    X(PortalAyudaSheet, "portal/PortalAyudaSheetView")                                                       \
    X(PortalEliminarSheet, "portal/PortalEliminarSheetView")

// What a flow opens: a destination that is not a registered view does not compile.
enum class View {
// Each entry becomes one enumerator in list order: MainScreen is 0, SectionPlaceholder is 1, and
// so on. Reordering the list renumbers the enum.
#define VELMORA_VIEW_ENUM(name, file) name,
    VELMORA_VIEWS(VELMORA_VIEW_ENUM)
#undef VELMORA_VIEW_ENUM
};

// The registered names, for QML and the tests that load a view by its file.
namespace Views {
// Each constant is a char array holding the file path, e.g. Views::Login holds
// "auth/LoginScreenView". Being inline, the header can be included in many units without duplicate
// definitions.
#define VELMORA_VIEW_CONSTANT(name, file) inline constexpr char name[] = file;
VELMORA_VIEWS(VELMORA_VIEW_CONSTANT)
#undef VELMORA_VIEW_CONSTANT
} // namespace Views

// All lookups are static. The instance only exists so the QML engine has an object to expose.
class ViewRegistry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Built on first use and never deleted.
    static ViewRegistry &instance();
    // QML singleton factory. It marks the shared instance as C++-owned so the engine leaves it
    // alive.
    static ViewRegistry *create(QQmlEngine *, QJSEngine *);

    // The table is built once, in list order, and returned by value.
    static QStringList names();
    // The view's name (its file under qml/screens without ".qml").
    static QString name(View view);
    // An exact, case-sensitive match on the full relative path, subfolder included:
    // "auth/LoginScreenView" matches, "LoginScreenView" does not.
    static bool contains(const QString &view);
    // The view's file in the module's resources; empty for a name that is not registered.
    Q_INVOKABLE static QUrl url(const QString &view);

private:
    // Private, so instance() is the only way to get an object.
    ViewRegistry() = default;
};
