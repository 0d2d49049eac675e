#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

// Keeps chosen properties of a form, or of its named child widgets and
// objects, in the program's settings. Each line of Items names one property,
// one value and a default: "Component;Property;RegKey;ValueName;Default;1".
// Reachable properties: the placement of any widget (Left, Top, Width, Height,
// ClientWidth, ClientHeight) and the Qt properties of an object; integers,
// colours, cursors, characters and texts are kept, other kinds are written as
// an empty text and never applied.
class FormProperties : public QObject
{
    Q_OBJECT

public:
    // Form: the window that holds the manager (its parent).
    explicit FormProperties(QWidget *form);

    QStringList items() const { return m_items; }
    void setItems(const QStringList &items) { m_items = items; }

    // Applies every item: the stored text, or the item's default when no
    // value is stored. A text that does not fit leaves the property as it is.
    void loadProperties();
    // Stores every item's current property text.
    void saveProperties();

private:
    QWidget *m_form;
    QStringList m_items;
};
