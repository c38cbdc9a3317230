/*
 * Holds what a view needs to draw one table column: its title, role, default width and whether it
 * can be resized. QML can write the role and the resizeable flag, while the default width is
 * read-only there and changes through SetDefaultWidth.
 */
#pragma once

#include "CModelBase.h"
#include "CModelLabel.h"

// One column of a QML table. A column is shown only with a default width
// above 0.
class DERVEL_EXPORT CModelAbstractTableHeader : public CModelBase
{
    Q_OBJECT
    Q_PROPERTY(CModelLabel* title READ GetTitle CONSTANT)
    Q_PROPERTY(bool resizeable READ IsResizeable WRITE propSetResizeable NOTIFY signal_propResizeableChanged)
    Q_PROPERTY(QString role READ GetRole WRITE propSetRole NOTIFY signal_propRoleChanged)
    Q_PROPERTY(int defaultwidth READ GetDefaultWidth NOTIFY signal_propDefaultWidthChanged)

public:
    explicit CModelAbstractTableHeader(QObject* parent = nullptr);
    ~CModelAbstractTableHeader() override;

    const QString& GetStringType() const override;

    // Points into this header, so it is valid only as long as the header lives.
    CModelLabel* GetTitle() { return &m_Title; }
    bool IsResizeable() const { return m_bResizeable; }
    const QString& GetRole() const { return m_strRole; }
    int GetDefaultWidth() const { return m_iDefaultWidth; }

    void SetResizeable(bool resizeable);
    void SetRole(QString role);
    void SetDefaultWidth(int width);
    void propSetResizeable(bool resizeable);
    void propSetRole(QString role);

signals:
    void signal_propResizeableChanged();
    void signal_ResizeableChanged();
    void signal_propRoleChanged();
    void signal_RoleChanged();
    void signal_propDefaultWidthChanged();

private:
    CModelLabel m_Title;
    bool m_bResizeable = false;
    QString m_strRole;
    // Starts below the 0 limit, so a new column stays hidden until SetDefaultWidth gives it, say,
    // 80.
    int m_iDefaultWidth = -1;
};
