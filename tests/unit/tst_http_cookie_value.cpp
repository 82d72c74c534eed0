/*
 * Checks Http::cookieValue, which reads one named cookie's value from a Set-Cookie header that may
 * join several cookies with commas and carry attributes after each.
 */
#include "services/http.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestHttpCookieValue : public QObject {
    Q_OBJECT
private slots:
    // The value ends at the first ';', ',' or blank. Only a cookie whose whole name matches
    // counts, so XAPP_SESSID and APP_SESSID2 are skipped. An empty value is passed over for a
    // later non-empty one, and the first non-empty value wins. "deleted" comes back as is, because
    // an expiry in the past does not hide a cookie. No match gives an empty string.
    void cookieValue_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("value");
        QTest::newRow("alone") << "APP_SESSID=abc123"
                               << "abc123";
        QTest::newRow("with attributes") << "APP_SESSID=abc123; path=/; HttpOnly"
                                         << "abc123";
        QTest::newRow("cut at comma") << "APP_SESSID=abc,def"
                                      << "abc";
        QTest::newRow("cut at blank") << "APP_SESSID=abc def"
                                      << "abc";
        QTest::newRow("second of several")
            << "PHPSESSID=zzz; path=/, APP_SESSID=s3ss; expires=Thu, 01 Jan 2037 00:00:00 GMT; path=/"
            << "s3ss";
        QTest::newRow("first of two") << "APP_SESSID=one; path=/, APP_SESSID=two; path=/"
                                      << "one";
        QTest::newRow("empty then set") << "APP_SESSID=; path=/, APP_SESSID=two"
                                        << "two";
        QTest::newRow("only empty") << "APP_SESSID=; path=/"
                                    << "";
        QTest::newRow("other cookie only") << "PHPSESSID=abc; path=/"
                                           << "";
        QTest::newRow("name is a suffix of another") << "XAPP_SESSID=abc; path=/"
                                                     << "";
        QTest::newRow("name is a prefix of another") << "APP_SESSID2=abc; path=/"
                                                     << "";
        QTest::newRow("deleted is a value like any other") << "APP_SESSID=deleted; expires=Thu, 01 Jan 1970"
                                                           << "deleted";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void cookieValue() {
        QFETCH(QString, header);
        QFETCH(QString, value);
        // The cookie name is an argument, so the same lookup serves any cookie, here APP_SESSID.
        QCOMPARE(Http::cookieValue(header, u"APP_SESSID"_s), value);
    }
};

QTEST_GUILESS_MAIN(TestHttpCookieValue)
#include "tst_http_cookie_value.moc"
