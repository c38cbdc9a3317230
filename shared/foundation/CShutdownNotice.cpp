#include "CShutdownNotice.h"

CShutdownNotice* CShutdownNotice::GetInstance()
{
    // Never released: the shutdown it announces releases the others.
    static CShutdownNotice s_notice;
    return &s_notice;
}
