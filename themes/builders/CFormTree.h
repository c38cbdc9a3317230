#pragma once

#include "lumeth_global.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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
//
// A form made many times and mostly shown in part (the closed entries of a
// long list) may leave named widgets empty until they are needed: their
// children and layout are made by BuildPart(). The tree does this only once
// it has built the whole form, so a value it cannot place still sends the
// form to the loader before any part is left for later.
class LUMETH_EXPORT CFormTree : public std::enable_shared_from_this<CFormTree>
{
public:
    ~CFormTree();
    CFormTree(const CFormTree&) = delete;
    CFormTree& operator=(const CFormTree&) = delete;

    // The bytes must have passed the theme file limits.
    static std::shared_ptr<const CFormTree> Read(const QByteArray& bytes);

    // A new top-level widget without a parent; null when a class or value
    // turns out not to fit, with every widget made so far deleted.
    // `later`: the names of widgets whose content waits for BuildPart().
    QWidget* Build(QUiLoader& loader, const QStringList& later = QStringList()) const;

    // Makes the content of a widget that Build() left empty. False when the
    // widget was not left for later (already made, or built whole).
    static bool BuildPart(QUiLoader& loader, QWidget* part);
    static bool IsPartLeft(const QWidget* part);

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
    mutable bool m_bBuiltWhole = false;
};
