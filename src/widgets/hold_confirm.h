#pragma once

#include <QObject>
#include <QString>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

// The state of a press-and-hold confirmation button: its progress (0..1), the confirmed flag and the
// label to show. On desktop platforms a single click runs the progress to the end in 350 ms; elsewhere
// the progress follows a held press and runs back when the press ends early. Reaching the end confirms
// exactly once; the flag is never reset.
class HoldConfirm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QString holdingLabel READ holdingLabel WRITE setHoldingLabel NOTIFY labelChanged)
    Q_PROPERTY(int holdMs READ holdMs WRITE setHoldMs NOTIFY holdMsChanged)
    Q_PROPERTY(bool desktop READ desktop WRITE setDesktop NOTIFY labelChanged)
    Q_PROPERTY(qreal progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool confirmed READ confirmed NOTIFY confirmedChanged)
    Q_PROPERTY(QString shownLabel READ shownLabel NOTIFY shownLabelChanged)

public:
    static constexpr int kClickMs = 350;
    static constexpr int kReleaseMs = 220;
    static constexpr qreal kStartedAt = 0.02;

    explicit HoldConfirm(QObject *parent = nullptr);

    // Windows, Linux and macOS confirm with a click; touch platforms need the hold.
    static bool platformIsDesktop();
    // "Mantén presionado para salir" → "Salir": the hold instruction removed for a click.
    static QString clickLabel(const QString &label);
    // First that applies: confirmed, desktop click label, holding label once started, the label.
    static QString labelFor(const QString &label, const QString &holdingLabel, bool desktop, qreal progress,
                            bool confirmed);
    static QString confirmedLabel() { return QStringLiteral("Un momento…"); }

    QString label() const { return m_label; }
    void setLabel(const QString &label);
    QString holdingLabel() const { return m_holdingLabel; }
    void setHoldingLabel(const QString &label);
    int holdMs() const { return m_holdMs; }
    void setHoldMs(int ms);
    bool desktop() const { return m_desktop; }
    void setDesktop(bool desktop);
    qreal progress() const { return m_progress; }
    bool confirmed() const { return m_confirmed; }
    QString shownLabel() const;

    Q_INVOKABLE void click();
    Q_INVOKABLE void press();
    // The press ended (released or cancelled).
    Q_INVOKABLE void release();

signals:
    void labelChanged();
    void holdMsChanged();
    void progressChanged();
    void confirmedChanged();
    void shownLabelChanged();
    // The confirm action: emitted once in the life of the object.
    void confirm();

private:
    void runTo(qreal target, int fullDurationMs, const QEasingCurve &curve);
    void setProgress(qreal progress);
    void finish();

    QString m_label;
    QString m_holdingLabel = QStringLiteral("Mantén presionado…");
    int m_holdMs = 1400;
    bool m_desktop = platformIsDesktop();
    qreal m_progress = 0;
    bool m_confirmed = false;
    QVariantAnimation m_run;
};
