/*
 * Drives the progress with one QVariantAnimation: click, press and release each retarget it
 * through runTo, each animated value passes through setProgress, and the animation's finished
 * signal reaches finish, which confirms only once progress has reached 1. The label shown is
 * always derived from the stored fields by labelFor, so the setters only emit.
 */
#include "hold_confirm.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

HoldConfirm::HoldConfirm(QObject *parent) : QObject(parent) {
    connect(&m_run, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toReal()); });
    // Also fires when a run back to 0 ends; finish then returns without confirming.
    connect(&m_run, &QVariantAnimation::finished, this, &HoldConfirm::finish);
}

bool HoldConfirm::platformIsDesktop() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return false;
#else
    return true;
#endif
}

QString HoldConfirm::clickLabel(const QString &label) {
    // Built once and matched case-insensitively, only at the start of the label.
    static const QRegularExpression instruction(u"^(mantén presionado para |mantén para )"_s,
                                                QRegularExpression::CaseInsensitiveOption);
    QString rest = label;
    rest.remove(instruction);
    rest = rest.trimmed();
    // A label that was only the instruction is kept whole rather than shown empty.
    if (rest.isEmpty())
        return label;
    return rest.left(1).toUpper() + rest.mid(1);
}

QString HoldConfirm::labelFor(const QString &label, const QString &holdingLabel, bool desktop, qreal progress,
                              bool confirmed) {
    if (confirmed)
        return confirmedLabel();
    if (desktop)
        return clickLabel(label);
    if (progress > kStartedAt)
        return holdingLabel;
    return label;
}

QString HoldConfirm::shownLabel() const {
    return labelFor(m_label, m_holdingLabel, m_desktop, m_progress, m_confirmed);
}

void HoldConfirm::setLabel(const QString &label) {
    if (label == m_label)
        return;
    m_label = label;
    emit labelChanged();
    emit shownLabelChanged();
}

void HoldConfirm::setHoldingLabel(const QString &label) {
    if (label == m_holdingLabel)
        return;
    m_holdingLabel = label;
    emit labelChanged();
    emit shownLabelChanged();
}

void HoldConfirm::setHoldMs(int ms) {
    if (ms == m_holdMs || ms <= 0)
        return;
    m_holdMs = ms;
    emit holdMsChanged();
}

void HoldConfirm::setDesktop(bool desktop) {
    if (desktop == m_desktop)
        return;
    m_desktop = desktop;
    emit labelChanged();
    emit shownLabelChanged();
}

void HoldConfirm::click() {
    if (!m_desktop || m_confirmed)
        return;
    // A second click during the run to 1 is ignored, so the run is not restarted.
    if (m_run.state() == QAbstractAnimation::Running && m_run.endValue().toReal() >= 1)
        return;
    runTo(1, kClickMs, QEasingCurve::Linear);
}

void HoldConfirm::press() {
    if (m_desktop || m_confirmed)
        return;
    runTo(1, m_holdMs, QEasingCurve::Linear);
}

void HoldConfirm::release() {
    // Once full, the press has already confirmed or is about to, so it is not run back.
    if (m_desktop || m_confirmed || m_progress >= 1)
        return;
    runTo(0, kReleaseMs, QEasingCurve::OutCubic);
}

// Runs from the current progress, taking the share of the full duration that the distance needs, so a
// press that resumes a half-reversed fill does not take the whole hold time again.
void HoldConfirm::runTo(qreal target, int fullDurationMs, const QEasingCurve &curve) {
    m_run.stop();
    const qreal distance = qAbs(target - m_progress);
    // Already at the target: a full progress confirms at once.
    if (distance <= 0) {
        finish();
        return;
    }
    m_run.setStartValue(m_progress);
    m_run.setEndValue(target);
    m_run.setEasingCurve(curve);
    // Only forward runs are scaled by distance: from 0.5 with holdMs 1400 the run takes 700 ms,
    // while running back always takes the whole 220 ms; qMax keeps a tiny distance above 0 ms.
    m_run.setDuration(qMax(1, qRound(fullDurationMs * (target > m_progress ? distance : 1.0))));
    m_run.start();
}

void HoldConfirm::setProgress(qreal progress) {
    if (progress == m_progress)
        return;
    // The label changes only when it crosses kStartedAt, so shownLabelChanged is emitted just
    // then.
    const QString before = shownLabel();
    m_progress = progress;
    emit progressChanged();
    if (shownLabel() != before)
        emit shownLabelChanged();
}

void HoldConfirm::finish() {
    if (m_confirmed || m_progress < 1)
        return;
    m_confirmed = true;
    emit confirmedChanged();
    emit shownLabelChanged();
    emit confirm();
}
