#pragma once

#include <QString>

// The knowledge base's texts, as its windows show them.
namespace lorekeep::texts {

inline const QString Caption = QStringLiteral("KnowledgeBase");
inline const QString ContentTab = QStringLiteral("&Content");
inline const QString SearchTab = QStringLiteral("&Search");
inline const QString AddTab = QStringLiteral("&Add");
inline const QString Done = QStringLiteral("&Done");
inline const QString Title = QStringLiteral("Title");
inline const QString CreatedBy = QStringLiteral("Created By");
inline const QString Placeholder =
    QStringLiteral("       Click on title to display the article here");
inline const QString NoArticles = QStringLiteral("No Articles Found");
inline const QString NoResults = QStringLiteral("       Search did not produce any results. Change "
                                                "your search criteria and try again");
inline const QString SearchStart = QStringLiteral("Text To Search");
inline const QString TitleAndText = QStringLiteral("Title && Text");
inline const QString SearchButton = QStringLiteral("Search");
inline const QString Refresh = QStringLiteral("Refresh");
inline const QString Print = QStringLiteral("Print");
inline const QString InsertArticle = QStringLiteral("Insert Article");
inline const QString Exit = QStringLiteral("Exit");
inline const QString GridHeader = QStringLiteral("Click Item To View");
inline const QString NeedsTitle = QStringLiteral("The Article Should Have A Title");
inline const QString NeedsAuthor = QStringLiteral("'Created By' Box Is Empty  ");
inline const QString NeedsText = QStringLiteral("You Haven't Entered The Article");
inline const QString EmptyInsert = QStringLiteral("Empty Article Need Not Be Inserted");
inline const QString SelectToPrint = QStringLiteral("Select An Article And Click Print");
inline const QString AskCaption = QStringLiteral("Enter Article Caption");
inline const QString Ok = QStringLiteral("&OK");
inline const QString Cancel = QStringLiteral("&Cancel");
inline const QString NeedsCaption = QStringLiteral("The Article Needs A Caption To Be Saved");

// The article box's text when a search found nothing.
inline QString noResultText()
{
    return QStringLiteral("\n") + NoResults + QStringLiteral("\n\n") + Placeholder;
}

} // namespace lorekeep::texts
