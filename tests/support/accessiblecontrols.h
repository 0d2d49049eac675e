#pragma once

#include <QAccessible>
#include <QStringList>
#include <QWidget>

#include <algorithm>

// A name of only marks ("...", "*") tells a listener nothing.
inline bool saysNothing(const QString &name)
{
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The controls a user acts on that a screen reader cannot name: each as its
// role and object name, found by walking the window's accessible tree.
inline QStringList namelessControls(QWidget *window)
{
    static const QList<QAccessible::Role> interactive = {
        QAccessible::PushButton,     QAccessible::CheckBox,     QAccessible::RadioButton,
        QAccessible::ComboBox,       QAccessible::EditableText, QAccessible::SpinBox,
        QAccessible::Table,          QAccessible::List,         QAccessible::Tree,
        QAccessible::Slider,         QAccessible::ButtonMenu,   QAccessible::PageTab,
        QAccessible::ButtonDropDown, QAccessible::Link};
    QStringList nameless;
    QList<QAccessibleInterface *> pending = {QAccessible::queryAccessibleInterface(window)};
    while (!pending.isEmpty()) {
        QAccessibleInterface *item = pending.takeFirst();
        if (!item || item->state().invisible)
            continue;
        if (interactive.contains(item->role()) && saysNothing(item->text(QAccessible::Name))) {
            const QObject *object = item->object();
            nameless << QStringLiteral("%1 %2")
                            .arg(int(item->role()))
                            .arg(object ? object->objectName() + QLatin1Char(' ') +
                                              QString::fromLatin1(object->metaObject()->className())
                                        : QStringLiteral("(no object)"));
        }
        // Cells and list rows are named by their data; controls hold no controls.
        if (item->role() == QAccessible::Table || item->role() == QAccessible::List)
            continue;
        for (int i = 0; i < item->childCount(); ++i)
            pending << item->child(i);
    }
    return nameless;
}
