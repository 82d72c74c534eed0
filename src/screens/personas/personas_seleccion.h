#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// Selection mode of the people list: which ids are selected, and the texts of the bottom bar.
// Selected persons stay selected while a filter hides them; the all/none button acts only on the
// persons shown. While the whole list is on its way, "Todos" waits for it and then selects every
// person it shows.
class PersonasSeleccion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the people screen")
    Q_PROPERTY(bool activa READ activa NOTIFY changed)
    Q_PROPERTY(int cuenta READ cuenta NOTIFY changed)
    // "K seleccionadas"
    Q_PROPERTY(QString texto READ texto NOTIFY changed)
    // "Quitar todos" when every shown person is selected, otherwise "Todos (N)" ("Todos" while N is not
    // known yet).
    Q_PROPERTY(QString textoTodos READ textoTodos NOTIFY changed)

public:
    explicit PersonasSeleccion(QObject *parent = nullptr);

    bool activa() const { return m_activa; }
    int cuenta() const { return int(m_ids.size()); }
    QString texto() const;
    QString textoTodos() const;
    const QSet<qint64> &ids() const { return m_ids; }
    bool contiene(qint64 id) const { return m_ids.contains(id); }

    void entrar();
    void salir();
    void alternar(qint64 id);
    // Where the ids of the persons shown come from (a person without id counts as 0). They are
    // read only when selection mode needs them: at 20,000 people that is not free.
    void setFuente(std::function<QList<qint64>()> fuente) { m_fuente = std::move(fuente); }
    // The persons shown changed; a "Todos" that waited for them selects them now.
    void visiblesCambiaron();
    // The persons shown changed, but only some of them are known until the whole list is there:
    // `previstas` of them will be shown (-1 when that is not known yet).
    void visiblesEnCamino(int previstas);
    // Every shown person selected: all of them leave the selection; otherwise all of them join it.
    // While the persons shown are not all known, all of them join once they are.
    void todosONinguno();
    // A "Todos" waits for the persons shown.
    bool todosEnEspera() const { return m_todosEnEspera; }

signals:
    void changed();

private:
    bool todasVisibles() const;
    const QList<qint64> &visibles() const;

    bool m_activa = false;
    bool m_enCamino = false;
    int m_previstas = -1;
    bool m_todosEnEspera = false;
    QSet<qint64> m_ids;
    std::function<QList<qint64>()> m_fuente;
    mutable std::optional<QList<qint64>> m_visibles;
};
