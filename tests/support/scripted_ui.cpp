/*
 * Stands in for the Ui singleton's windows. The constructor connects to each of its request
 * signals. handle() logs each push, sheet, confirm and image-pick request, then either finishes it
 * from the first matching scripted answer or keeps it in m_open. Answers are queued with answer()
 * before the request arrives, or given later with answerOpen(). Replace requests and messages are
 * only logged, because they carry no id that could be finished.
 */
#include "scripted_ui.h"

#include "services/ui.h"

#include <QTimer>

using namespace Qt::StringLiterals;

ScriptedUi::ScriptedUi() {
    Ui &ui = Ui::instance();
    m_connections << connect(
        &ui, &Ui::pushRequested, this,
        [this](int id, const QString &view, const QVariantMap &args) { handle(id, u"push"_s, view, args); });
    m_connections << connect(&ui, &Ui::sheetRequested, this,
                             [this](int id, const QString &view, const QVariantMap &args, int) {
                                 handle(id, u"sheet"_s, view, args);
                             });
    m_connections << connect(&ui, &Ui::confirmRequested, this,
                             [this](int id, const QString &title, const QString &text, const QString &,
                                    const QString &action, bool) {
                                 // A confirmation is matched by its title in the view slot, with
                                 // its text and action kept in args; the unnamed parameters are
                                 // dropped.
                                 handle(id, u"confirm"_s, title, {{u"text"_s, text}, {u"action"_s, action}});
                             });
    m_connections << connect(&ui, &Ui::pickImageRequested, this,
                             [this](int id) { handle(id, u"pickImage"_s, QString(), {}); });
    m_connections << connect(&ui, &Ui::replaceRequested, this,
                             [this](const QString &view, const QVariantMap &args) {
                                 // Logged with id 0, and never matched against the script or kept
                                 // open.
                                 requests << Request{0, u"replace"_s, view, args};
                             });
    m_connections << connect(
        &ui, &Ui::messageRequested, this,
        [this](const QString &text, const QString &color, int, const QString &label, int actionId) {
            messages << Message{text, color, label, actionId};
        });
}

ScriptedUi::~ScriptedUi() {
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
}

void ScriptedUi::answer(const QString &kind, const QString &view, const QVariant &result) {
    m_script << Scripted{kind, view, result};
}

bool ScriptedUi::answerOpen(const QString &view, const QVariant &result) {
    // The oldest match wins and leaves m_open, so a second call for the same view answers the next
    // one. The request is finished at once rather than on a later turn. Returns false when none is
    // open.
    for (int i = 0; i < m_open.size(); ++i) {
        if (m_open[i].view == view) {
            const int id = m_open.takeAt(i).id;
            Ui::instance().finish(id, result);
            return true;
        }
    }
    return false;
}

void ScriptedUi::handle(int id, const QString &kind, const QString &view, const QVariantMap &args) {
    requests << Request{id, kind, view, args};
    for (int i = 0; i < m_script.size(); ++i) {
        // Kind and view must both match, and the used entry is removed, so each scripted answer
        // serves exactly one request.
        if (m_script[i].kind == kind && m_script[i].view == view) {
            const QVariant result = m_script.takeAt(i).result;
            // Answered on the next turn of the event loop, as a window would.
            QTimer::singleShot(0, &Ui::instance(), [id, result] { Ui::instance().finish(id, result); });
            return;
        }
    }
    m_open << Request{id, kind, view, args};
}
