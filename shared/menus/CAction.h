#pragma once

#include "CTranslationItem.h"
#include "orvelle_global.h"

#include <QAction>
#include <QHash>
#include <QString>
#include <QVariant>

// A menu entry with a translatable text and named parameters that the owner
// of its menu sets before the menu is shown and the entry's handlers read.
class ORVELLE_EXPORT CAction : public QAction, public CTranslationItem
{
    Q_OBJECT

public:
    // A fixed, untranslated text.
    explicit CAction(QString const& text);
    // A translated text.
    CAction(QString const& key, QString const& area);
    ~CAction() override;

    void AddParameter(QString const& name, QVariant const& value);
    void RemoveParameter(QString const& name);
    void ClearParameters();
    QVariant GetParameter(QString const& name) const;

    void TranslationChanged() override;

signals:
    // The entry's menu is about to open: the owner refreshes the entry.
    void signal_Update(CAction* action);

public slots:
    void slot_Update();

private slots:
    void slot_TranslationChanged();

private:
    void ConnectTranslation();

    QHash<QString, QVariant> m_hParameters;
};
