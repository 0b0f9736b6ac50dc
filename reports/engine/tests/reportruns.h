#pragma once

// The 17 report files, each with the parameter control its formula is made by,
// as the render test and the report benchmark run them. The direct-preview
// file has no control of its own and takes the owner control's formula.
#include "reports/formula/parametercontrol.h"

namespace reportstest {

struct ReportRun
{
    reports::ParameterControl control;
    const char *file;
};

inline constexpr ReportRun kRuns[] = {
    {reports::ParameterControl::CustomersByOwner, "CustomersByOwner.rpt"},
    {reports::ParameterControl::CustomersByOwner, "MailsopenedByOwner.rpt"},
    {reports::ParameterControl::CustomersByOwner, "OpenThreadsByOwner.rpt"},
    {reports::ParameterControl::CustomersByOwner, "AvgTimeToCloseThreadByOwner.rpt"},
    {reports::ParameterControl::MessagesByOwnerByCategory, "MsgByOwnerByCategory.rpt"},
    {reports::ParameterControl::OpenThreadsByCategory, "OpenThreadsByCategory.rpt"},
    {reports::ParameterControl::OpenThreadsByCategory, "ThreadByCategory.rpt"},
    {reports::ParameterControl::OpenThreadsByCategory, "AvgTimeTakenToCloseThreadByCategory.rpt"},
    {reports::ParameterControl::OpenThreadsByCustomer, "OpenThreadsByCustomers.rpt"},
    {reports::ParameterControl::OpenThreadsByCustomer, "ThreadByCustomers.rpt"},
    {reports::ParameterControl::MessagesOpenByAge, "MsgOpenByAge.rpt"},
    {reports::ParameterControl::MessagesOpenByAge, "OpenThreadsByAge.rpt"},
    {reports::ParameterControl::MailsInVsMailsOut, "MailsInVsMailsOut.rpt"},
    {reports::ParameterControl::MailsInVsMailsOut, "MailsRecvd.rpt"},
    {reports::ParameterControl::MailsRecvd, "MailsRecvdByCategory.rpt"},
    {reports::ParameterControl::ThreadsClosedByOwnerByDate, "ThreadClosed.rpt"},
    {reports::ParameterControl::CustomersByOwner, "AvgTimeToCloseAThread.rpt"},
};

} // namespace reportstest
