#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TextGrid;

// The category names being edited in the category editor, kept in
// alphabetical order, and the names deleted in this showing.
class CategoryChoices
{
public:
    explicit CategoryChoices(const TextGrid &gridStore) : m_gridStore(gridStore) {}

    const QStringList &names() const { return m_names; }
    const QStringList &deleted() const { return m_deleted; }
    void setNames(const QStringList &names);
    // A new showing starts with nothing deleted.
    void clearDeleted() { m_deleted.clear(); }

    // Adds a name not yet listed and answers its index; -1 (nothing added)
    // for an empty name or one already listed.
    int add(const QString &name);

    // Deletes the names at the given indexes unless a dated task uses one of
    // them; then nothing is deleted and the answer is the refusal's text.
    // An empty answer means the names were deleted.
    QString deleteNames(const QList<int> &indexes);

    // Adds every category of the store not yet listed and answers the report.
    QString rebuild();

    // The refusal of a delete: the names in use and those that could go.
    static QString refusalText(const QStringList &inUse, const QStringList &deletable);

private:
    const TextGrid &m_gridStore;
    QStringList m_names;
    QStringList m_deleted;
};
