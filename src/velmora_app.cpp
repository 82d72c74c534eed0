#include "velmora_app.h"

#include "screens/personas/polaroid_pdf.h"
#include "services/app_config.h"
#include "services/auth_service.h"
#include "services/image_network.h"
#include "services/portal_auth_service.h"
#include "services/view_registry.h"
#include "utils/app_info.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QTranslator>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

VelmoraApp &VelmoraApp::instance() {
    static VelmoraApp *app = new VelmoraApp;
    return *app;
}

VelmoraApp *VelmoraApp::create(QQmlEngine *, QJSEngine *) {
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

VelmoraApp::Root VelmoraApp::chooseRoot(bool staffAuthenticated, bool portalSignedIn) {
    if (staffAuthenticated)
        return Root::Main;
    return portalSignedIn ? Root::Portal : Root::Login;
}

View VelmoraApp::viewFor(Root root) {
    switch (root) {
    case Root::Main:
        return View::MainScreen;
    case Root::Portal:
        return View::PortalShell;
    case Root::Login:
        break;
    }
    return View::Login;
}

void VelmoraApp::_onAuthChanged() {
    const Root root =
        chooseRoot(AuthService::instance().isAuthenticated(), PortalAuthService::instance().isSignedIn());
    if (root != m_root) {
        m_root = root;
        emit rootViewChanged();
    }
}

void VelmoraApp::loadBundledFonts() {
    // A font that fails to load leaves the platform font in its place.
    QDirIterator fonts(u":/Velmora/assets/fonts"_s, {u"*.ttf"_s});
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
    // The polaroid sheets register their fonts too. Done now, before any window: a font added later
    // makes the window reload its text fonts while a package may be painting pages on its own thread,
    // and Qt's font engines do not survive that.
    PolaroidPdf::fuentesIncluidas();
}

void VelmoraApp::installLocale(QCoreApplication &app) {
    QLocale::setDefault(QLocale(u"es"_s));
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(u"es"_s), u"qt"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

void VelmoraApp::prepareEngine(QQmlEngine &engine) {
    engine.addImportPath(u"qrc:/"_s);
    static ImageNetworkFactory images;
    static const bool following = (ImageNetworkFactory::followSessions(), true);
    Q_UNUSED(following);
    engine.setNetworkAccessManagerFactory(&images);
}

QCoro::Task<> VelmoraApp::startUp() {
    co_await AppInfo::instance().cargar();
    AuthService &staff = AuthService::instance();
    co_await staff.loadSession();
    // The portal is restored only when there is no back-office session: the back office wins.
    const bool staffSignedIn = staff.isAuthenticated();
    if (!staffSignedIn)
        co_await PortalAuthService::instance().loadSession();
    VelmoraApp &root = instance();
    connect(&staff, &AuthService::changed, &root, &VelmoraApp::_onAuthChanged, Qt::UniqueConnection);
    connect(&PortalAuthService::instance(), &PortalAuthService::changed, &root, &VelmoraApp::_onAuthChanged,
            Qt::UniqueConnection);
    root._onAuthChanged();
}

int VelmoraApp::run(int argc, char *argv[]) {
    QCoreApplication::setOrganizationName(u"Velmora"_s);
    QCoreApplication::setApplicationName(u"velmora"_s);
    // A widget application, so the platform's print dialog can be shown.
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(u"Velmora App"_s);
    // Lets the desktop match the window with the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(u"co.velmora.velmora"_s);
    QQuickStyle::setStyle(u"Basic"_s);
    installLocale(app);
    loadBundledFonts();
    AppConfig::instance().load();

    QQmlApplicationEngine engine;
    prepareEngine(engine);
    // The window opens only once the sessions have been restored.
    QCoro::connect(startUp(), &app, [&engine] {
        engine.load(QUrl(u"qrc:/Velmora/qml/Main.qml"_s));
        if (engine.rootObjects().isEmpty())
            QCoreApplication::exit(1);
    });
    return app.exec();
}
