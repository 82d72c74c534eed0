// The demo server's limit on guessing: after a few failures an account (or, with more failures,
// the whole address) is refused with a clear text, right answers included, and the lock ends by
// itself when the failures leave the window. Checks of a signed-in account's password count like
// sign-ins, and document look-ups count against the address even when they find somebody. The
// table of attempts keeps fixed-size keys and no rows older than the window. The server runs
// with 3 failures in 20 seconds.

#include "demo_server.h"
#include "http_probe.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kLocked = u"Demasiados intentos. Intenta de nuevo en unos minutos."_s;
const QString kRecovery = u"/desktop/api/recuperar_password.php"_s;
constexpr int kLimit = 3;
// Long enough for three tries on a busy machine; the waits for the unlock allow far more.
constexpr int kWindowSeconds = 20;
constexpr int kUnlockTimeoutMs = (kWindowSeconds + 100) * 1000;

QString errorOf(const HttpProbe::Response &r) {
    return r.json().value(u"error"_s).toString();
}

// The error box of the staff sign-in page, or "" (a redirect has none).
QString loginBox(const HttpProbe::Response &r) {
    const QString html = r.text();
    const QString open = u"<div class=\"error-box\">"_s;
    const qsizetype at = html.indexOf(open);
    return at < 0 ? QString() : html.mid(at + open.size()).section(u"</div>"_s, 0, 0);
}

} // namespace

class TestServerAttempts : public QObject {
    Q_OBJECT

    DemoServer m_server;
    std::unique_ptr<HttpProbe> m_member; // the signed-in account of the password-check rows

    // One kind of attempt: a failing try, the try that must pass once unlocked (its result as
    // "ok" or the refusal text), and a try on another account that the lock must not reach.
    struct Kind {
        std::function<void()> fail;
        std::function<QString()> rightTry;
        std::function<QString()> otherAccount;
    };

    QString staffTry(const QString &email, const QString &password) {
        const auto r = HttpProbe(m_server.baseUrl()).staffLogin(email, password);
        if (r.status == 302 && r.location.contains("dashboard"))
            return u"ok"_s;
        return r.status == 302 ? u"wrong"_s : loginBox(r);
    }

    QString portalTry(const QString &accion, const HttpProbe::Fields &fields) {
        HttpProbe portal(m_server.baseUrl());
        portal.trackCookie("APP_SESSID");
        const auto r = portal.portalPost(accion, fields);
        return r.json().value(u"ok"_s).toBool() ? u"ok"_s : errorOf(r);
    }

    QString recoveryTry(const HttpProbe::Fields &fields) {
        const auto r = HttpProbe(m_server.baseUrl()).post(kRecovery, fields);
        return r.json().value(u"ok"_s).toBool() ? u"ok"_s : errorOf(r);
    }

    QString answerOf(const HttpProbe::Response &r) {
        return r.json().value(u"ok"_s).toBool() ? u"ok"_s : errorOf(r);
    }

    // Checks of the current password by a signed-in account: staff changing their password, a
    // portal person changing theirs or deleting their access. The right try keeps the password.
    Kind passwordCheck(const QString &name) {
        const bool staff = name.startsWith("staff"_L1);
        m_member = std::make_unique<HttpProbe>(m_server.baseUrl());
        if (staff) {
            m_member->staffLogin(u"direccion@velmora.co"_s, u"velmora2025"_s);
        } else {
            m_member->trackCookie("APP_SESSID");
            const QString correo =
                name.contains("deletion"_L1) ? u"contacto@velmora.co"_s : u"modelo@velmora.co"_s;
            m_member->portalPost(u"login"_s, {{"correo", correo}, {"password", "velmora2025"}});
        }
        const auto attempt = [this, staff, name](const QString &password) {
            if (staff)
                return answerOf(m_member->staffPost(u"/desktop/api/mi_perfil.php"_s,
                                                    {{"accion", "password"},
                                                     {"password_actual", password},
                                                     {"password_nueva", "velmora2025"}}));
            if (name.contains("deletion"_L1))
                return answerOf(m_member->portalPost(u"eliminar_cuenta"_s, {{"password", password}}));
            return answerOf(m_member->portalPost(
                u"password"_s, {{"password_actual", password}, {"password_nueva", "velmora2025"}}));
        };
        return {[attempt] { attempt(u"no-es-esta"_s); }, [attempt] { return attempt(u"velmora2025"_s); },
                [this, staff] {
                    return staff ? staffTry(u"docente@velmora.co"_s, u"velmora2025"_s)
                                 : portalTry(u"login"_s, {{"correo", "estudiante@velmora.co"},
                                                          {"password", "velmora2025"}});
                }};
    }

    Kind kind(const QString &name) {
        if (name.contains("password"_L1) || name.contains("deletion"_L1))
            return passwordCheck(name);
        if (name == "staff sign-in"_L1)
            return {[this] { staffTry(u"admin@velmora.co"_s, u"no-es-esta"_s); },
                    [this] { return staffTry(u"admin@velmora.co"_s, u"velmora2025"_s); },
                    [this] { return staffTry(u"docente@velmora.co"_s, u"velmora2025"_s); }};
        if (name == "portal sign-in"_L1)
            return {
                [this] {
                    portalTry(u"login"_s, {{"correo", "estudiante@velmora.co"}, {"password", "no-es-esta"}});
                },
                [this] {
                    return portalTry(u"login"_s,
                                     {{"correo", "estudiante@velmora.co"}, {"password", "velmora2025"}});
                },
                [this] {
                    return portalTry(u"login"_s,
                                     {{"correo", "modelo@velmora.co"}, {"password", "velmora2025"}});
                }};
        if (name == "document look-up"_L1)
            // The same unknown number tried again and again; once unlocked it is simply not found.
            return {[this] {
                        portalTry(u"documento"_s, {{"documento", "55500011"}});
                    },
                    [this] {
                        return portalTry(u"documento"_s, {{"documento", "55500011"}});
                    },
                    [this] {
                        return portalTry(u"documento"_s, {{"documento", "1035876543"}});
                    }};
        if (name == "activation"_L1)
            return {[this] {
                        portalTry(u"activar"_s, {{"documento", "55500022"},
                                                 {"correo", "alguien@example.com"},
                                                 {"password", "una-clave-larga"}});
                    },
                    [this] {
                        return portalTry(u"activar"_s, {{"documento", "55500022"},
                                                        {"correo", "alguien@example.com"},
                                                        {"password", "una-clave-larga"}});
                    },
                    [this] {
                        return portalTry(u"documento"_s, {{"documento", "1035876543"}});
                    }};
        if (name == "staff code requests"_L1)
            return {
                [this] {
                    recoveryTry({{"accion", "solicitar"}, {"email", "santiago.echeverri@velmora.co"}});
                },
                [this] {
                    return recoveryTry({{"accion", "solicitar"}, {"email", "santiago.echeverri@velmora.co"}});
                },
                [this] {
                    return recoveryTry({{"accion", "solicitar"}, {"email", "carolina.mejia@velmora.co"}});
                }};
        if (name == "portal code requests"_L1)
            return {[this] {
                        portalTry(u"recuperar_solicitar"_s, {{"correo", "modelo@velmora.co"}});
                    },
                    [this] {
                        return portalTry(u"recuperar_solicitar"_s, {{"correo", "modelo@velmora.co"}});
                    },
                    [this] {
                        return portalTry(u"recuperar_solicitar"_s, {{"correo", "estudiante@velmora.co"}});
                    }};
        // "staff code checks": wrong codes, then the right one.
        return {[this] {
                    recoveryTry({{"accion", "verificar"},
                                 {"email", "nuevo.docente@velmora.co"},
                                 {"codigo", wrongCode()}});
                },
                [this] {
                    return recoveryTry({{"accion", "verificar"},
                                        {"email", "nuevo.docente@velmora.co"},
                                        {"codigo", m_server.lastCode(u"nuevo.docente@velmora.co"_s)}});
                },
                [this] { return staffTry(u"docente@velmora.co"_s, u"velmora2025"_s); }};
    }

    // Tries again until the answer is no longer the lock (refused tries are not counted), within a
    // deadline measured on the clock: the lock ends with the window, whatever each try costs.
    static QString untilUnlocked(const std::function<QString()> &attempt) {
        const QDeadlineTimer deadline(kUnlockTimeoutMs);
        QString last = attempt();
        while (last == kLocked && !deadline.hasExpired()) {
            QTest::qWait(250);
            last = attempt();
        }
        return last;
    }

    QString wrongCode() {
        const QString right = m_server.lastCode(u"nuevo.docente@velmora.co"_s);
        return right == "000000"_L1 ? u"000001"_s : u"000000"_s;
    }

private slots:
    void initTestCase() {
        DemoServer::Options options;
        options.attemptLimit = kLimit;
        options.attemptWindowSeconds = kWindowSeconds;
        QVERIFY2(m_server.start(options), qPrintable(m_server.errorString()));
    }

    void accountLocksAndUnlocks_data() {
        QTest::addColumn<QString>("name");
        for (const char *name : {"staff sign-in", "portal sign-in", "document look-up", "activation",
                                 "staff code requests", "portal code requests", "staff code checks",
                                 "staff password change", "portal password change", "portal access deletion"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void accountLocksAndUnlocks() {
        QFETCH(QString, name);
        const Kind k = kind(name);
        for (int i = 0; i < kLimit; ++i)
            k.fail();
        // Locked: even the right answer is refused, with the text the program shows as it is.
        QCOMPARE(k.rightTry(), kLocked);
        // The lock is the account's: another one goes on as usual.
        QVERIFY(k.otherAccount() != kLocked);
        // Refused tries are not counted, so the lock ends when the failures leave the window.
        const QString last = untilUnlocked(k.rightTry);
        QVERIFY(last != kLocked);
        if (!name.contains("look-up"_L1) && name != "activation"_L1)
            QCOMPARE(last, u"ok"_s);
    }

    // Every look-up counts against the address, also one that finds somebody: a list of numbers
    // cannot be tried out one after another.
    void foundDocumentsCountAgainstTheAddress() {
        QStringList results;
        for (int i = 0; i <= 3 * kLimit && !results.contains(kLocked); ++i)
            results << portalTry(u"documento"_s, {{"documento", "1035876543"}});
        // The rows above may leave a failure or two of the address in the window.
        QVERIFY2(results.last() == kLocked && results.size() > kLimit, qPrintable(results.join(u',')));
        QVERIFY2(results.count(u"ok"_s) == results.size() - 1, qPrintable(results.join(u',')));
        // Another person's number from the same address is locked too; the lock ends with the window.
        QCOMPARE(portalTry(u"documento"_s, {{"documento", "1036654321"}}), kLocked);
        QCOMPARE(untilUnlocked([this] {
                     return portalTry(u"documento"_s, {{"documento", "1035876543"}});
                 }),
                 u"ok"_s);
    }

    void attemptKeysAreDigestsAndOldRowsGo() {
        // The longest address the sign-in takes, and a row older than the window.
        const QString typed = QString(242, u'q') + u"@velmora.co"_s;
        m_server.sql(u"INSERT INTO intentos (clave, momento) VALUES ('de otro tiempo', 1000)"_s);
        QCOMPARE(portalTry(u"login"_s, {{"correo", typed}, {"password", "no-es-esta"}}),
                 u"Correo o contraseña incorrectos"_s);
        const QJsonArray rows = m_server.sql(u"SELECT clave, momento FROM intentos"_s);
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue &row : rows) {
            const QString clave = row.toObject().value("clave").toString();
            QVERIFY2(clave.size() == 64 && !clave.contains(u"qqqq"_s), qPrintable(clave.left(80)));
        }
        QCOMPARE(m_server.sql(u"SELECT count(*) AS n FROM intentos WHERE momento = 1000"_s)
                     .first()
                     .toObject()
                     .value("n")
                     .toInt(),
                 0);
    }

    // Last: the rows above may leave a few failures of the address in the window.
    void addressLocksAfterFailuresOnManyAccounts() {
        // Two failures on each of several unknown accounts: no account reaches its limit, the
        // address (three times the account limit) does.
        QStringList results;
        for (int account = 0; account < 6 && !results.contains(kLocked); ++account) {
            for (int i = 0; i < 2; ++i)
                results << staffTry(u"nadie%1@velmora.co"_s.arg(account), u"x-clave-1"_s);
        }
        const qsizetype firstLock = results.indexOf(kLocked);
        QVERIFY2(firstLock > kLimit && firstLock <= 3 * kLimit, qPrintable(results.join(u',')));
        QCOMPARE(staffTry(u"admin@velmora.co"_s, u"velmora2025"_s), kLocked);
        QCOMPARE(portalTry(u"login"_s, {{"correo", "estudiante@velmora.co"}, {"password", "velmora2025"}}),
                 kLocked);
        QCOMPARE(untilUnlocked([this] { return staffTry(u"admin@velmora.co"_s, u"velmora2025"_s); }),
                 u"ok"_s);
    }
};

QTEST_GUILESS_MAIN(TestServerAttempts)
#include "tst_server_attempts.moc"
