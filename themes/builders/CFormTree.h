#pragma once

#include "lumeth_global.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QUiLoader;
class QWidget;

// A form read once into a tree that builds its widgets again and again
// without reading the XML. The form loader parses a form on every load, which
// costs as much as building it: a window that makes one form per entry (a
// buddy list of hundreds) spent its time parsing the same bytes.
//
// The tree takes the elements the theme forms use and builds them in the form
// loader's order with the loader's own widget and layout factories. A form
// with anything else is not read (Read() gives null) and the form loader
// loads it as before; so is a form whose build meets a value the tree cannot
// place (Build() gives null and leaves nothing behind).
class LUMETH_EXPORT CFormTree
{
public:
    ~CFormTree();
    CFormTree(const CFormTree&) = delete;
    CFormTree& operator=(const CFormTree&) = delete;

    // The bytes must have passed the theme file limits.
    static std::shared_ptr<const CFormTree> Read(const QByteArray& bytes);

    // A new top-level widget without a parent; null when a class or value
    // turns out not to fit, with every widget made so far deleted.
    QWidget* Build(QUiLoader& loader) const;

    struct SWidget;

private:
    CFormTree();

    QString m_strClass;
    std::unique_ptr<SWidget> m_pRoot;
    struct SConnection
    {
        QString sender, signal, receiver, slot;
    };
    QList<SConnection> m_lstConnections;
};
