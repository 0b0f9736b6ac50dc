-- Quorvel database: tables, indexes and seed rows.
--
-- One source for SQLite and PostgreSQL. Kept to what both accept unchanged:
-- IF NOT EXISTS everywhere, plain types, no engine auto-numbering (ids come
-- from the named counters in tAutonumbers), no triggers, no quoted names.
-- Every statement ends with a semicolon at the end of its line, no other line
-- does (the applier splits there).
--
-- Types: INTEGER for ids, counts, minutes and colours, SMALLINT for codes and
-- yes/no columns (0/1), TEXT for every text, TIMESTAMP for every date, stored
-- as a real date-time (SQLite holds it as 'yyyy-MM-dd HH:mm:ss').
-- Numbers default to 0 because writers leave columns unset and readers (the
-- threading passes above all) take 0 for "none". Texts have no default.

-- ---------------------------------------------------------------------------
-- Mail store
-- ---------------------------------------------------------------------------

-- Every stored mail, received (nDirection 1) and sent (2). nMsgId is shared
-- with the staging and queue tables and names the mail's attachment folder.
-- oUnformattedMsgBody is carried along by readers and writers, never filled.
CREATE TABLE IF NOT EXISTS tMessages (
    nMsgId              INTEGER  DEFAULT 0 NOT NULL,
    nThreadId           INTEGER  DEFAULT 0,
    nReferenceMsgId     INTEGER  DEFAULT 0,
    sFrom               TEXT,
    sTo                 TEXT,
    sCc                 TEXT,
    sBcc                TEXT,
    sReplyTo            TEXT,
    sSubject            TEXT,
    sTrimmedSubject     TEXT,
    oUnformattedMsgBody TEXT,
    sMsgBody            TEXT,
    dtDateOfReceipt     TIMESTAMP,
    dtDateOfSender      TIMESTAMP,
    nDeleteFlag         SMALLINT DEFAULT 0,
    nAttachmentCount    INTEGER  DEFAULT 0,
    nOwnerId            INTEGER  DEFAULT 0,
    nMaskId             INTEGER  DEFAULT 0,
    nStatus             SMALLINT DEFAULT 0,
    nPriority           INTEGER  DEFAULT 0,
    nLastUserId         INTEGER  DEFAULT 0,
    dtLastUpdatedDate   TIMESTAMP,
    sAccountName        TEXT,
    nDirection          SMALLINT DEFAULT 0,
    bEscalate           SMALLINT DEFAULT 0,
    nThreadStatus       SMALLINT DEFAULT 0,
    PRIMARY KEY (nMsgId)
);

-- Folder lists filter by owner, delete flag and direction and join on the
-- thread; the thread id in the owner index lets a thread list skip the mail
-- rows. Saved views of one owner's recent mail use the receipt date.
-- Threading matches by trimmed subject and looks for the last sent mail of a
-- thread.
CREATE INDEX IF NOT EXISTS ix_tMessages_owner ON tMessages (nOwnerId, nDeleteFlag, nDirection, nThreadId);
CREATE INDEX IF NOT EXISTS ix_tMessages_received ON tMessages (nOwnerId, nDeleteFlag, dtDateOfReceipt);
CREATE INDEX IF NOT EXISTS ix_tMessages_direction ON tMessages (nDirection);
CREATE INDEX IF NOT EXISTS ix_tMessages_delete ON tMessages (nDeleteFlag);
CREATE INDEX IF NOT EXISTS ix_tMessages_thread ON tMessages (nThreadId, nDirection);
CREATE INDEX IF NOT EXISTS ix_tMessages_subject ON tMessages (sTrimmedSubject);
-- The graphs count the threads of each owner's undeleted mail: one owner's,
-- or every owner's in one pass in the index's order.
CREATE INDEX IF NOT EXISTS ix_tMessages_ownerthreads ON tMessages (nDeleteFlag, nOwnerId, nThreadId);
-- Every owner's counts of one thread status read only the mail whose copy of
-- its thread's status can match, in owner and thread order.
CREATE INDEX IF NOT EXISTS ix_tMessages_statusowners ON tMessages (nDeleteFlag, nThreadStatus, nOwnerId, nThreadId);

-- Received mail between download and filing. nRefCustId is the customer
-- threading chose and is not carried into tMessages. bNoAutoReply 1: no
-- acknowledgement is owed (sent by a machine, a list, ourselves; or already
-- acknowledged).
CREATE TABLE IF NOT EXISTS tTempInbox (
    nMsgId              INTEGER  DEFAULT 0 NOT NULL,
    nThreadId           INTEGER  DEFAULT 0,
    nReferenceMsgId     INTEGER  DEFAULT 0,
    sFrom               TEXT,
    sTo                 TEXT,
    sCc                 TEXT,
    sBcc                TEXT,
    sReplyTo            TEXT,
    sSubject            TEXT,
    sTrimmedSubject     TEXT,
    oUnformattedMsgBody TEXT,
    sMsgBody            TEXT,
    dtDateOfReceipt     TIMESTAMP,
    dtDateOfSender      TIMESTAMP,
    nDeleteFlag         SMALLINT DEFAULT 0,
    nAttachmentCount    INTEGER  DEFAULT 0,
    nOwnerId            INTEGER  DEFAULT 0,
    nMaskId             INTEGER  DEFAULT 0,
    nStatus             SMALLINT DEFAULT 0,
    nPriority           INTEGER  DEFAULT 0,
    nLastUserId         INTEGER  DEFAULT 0,
    dtLastUpdatedDate   TIMESTAMP,
    sAccountName        TEXT,
    nDirection          SMALLINT DEFAULT 0,
    bEscalate           SMALLINT DEFAULT 0,
    nRefCustId          INTEGER  DEFAULT 0,
    bNoAutoReply        SMALLINT DEFAULT 0,
    PRIMARY KEY (nMsgId)
);

CREATE INDEX IF NOT EXISTS ix_tTempInbox_owner ON tTempInbox (nOwnerId, nDeleteFlag, nDirection);
CREATE INDEX IF NOT EXISTS ix_tTempInbox_direction ON tTempInbox (nDirection);
CREATE INDEX IF NOT EXISTS ix_tTempInbox_delete ON tTempInbox (nDeleteFlag);
CREATE INDEX IF NOT EXISTS ix_tTempInbox_thread ON tTempInbox (nThreadId);
CREATE INDEX IF NOT EXISTS ix_tTempInbox_subject ON tTempInbox (sTrimmedSubject);

-- The outgoing queue (nDirection 3). nThreadStatus is the status the thread
-- takes when the queued reply is threaded (the client queues 0). The mail
-- server gives a mail its Message-ID (sMessageId) at its first attempt and
-- sends it under that id at every attempt; it sets bSent the moment the SMTP
-- server takes the mail (it is filed into tMessages next). A crash between the
-- server's acceptance and that mark sends that one mail again at the next
-- run, with the same Message-ID, so the recipient's mail program can tell the
-- copy. bSendFailed with the server's answer in sSendError: the mail was
-- refused for good; a failed mail stays in the Outbox and is not tried again.
CREATE TABLE IF NOT EXISTS tTempOutbox (
    nMsgId              INTEGER  DEFAULT 0 NOT NULL,
    nThreadId           INTEGER  DEFAULT 0,
    nReferenceMsgId     INTEGER  DEFAULT 0,
    sFrom               TEXT,
    sTo                 TEXT,
    sCc                 TEXT,
    sBcc                TEXT,
    sReplyTo            TEXT,
    sSubject            TEXT,
    sTrimmedSubject     TEXT,
    oUnformattedMsgBody TEXT,
    sMsgBody            TEXT,
    dtDateOfReceipt     TIMESTAMP,
    dtDateOfSender      TIMESTAMP,
    nDeleteFlag         SMALLINT DEFAULT 0,
    nAttachmentCount    INTEGER  DEFAULT 0,
    nOwnerId            INTEGER  DEFAULT 0,
    nMaskId             INTEGER  DEFAULT 0,
    nStatus             SMALLINT DEFAULT 0,
    nPriority           INTEGER  DEFAULT 0,
    nLastUserId         INTEGER  DEFAULT 0,
    dtLastUpdatedDate   TIMESTAMP,
    sAccountName        TEXT,
    nDirection          SMALLINT DEFAULT 0,
    bEscalate           SMALLINT DEFAULT 0,
    nRefCustId          INTEGER  DEFAULT 0,
    nThreadStatus       SMALLINT DEFAULT 0,
    bSent               SMALLINT DEFAULT 0,
    bSendFailed         SMALLINT DEFAULT 0,
    sSendError          TEXT,
    sMessageId          TEXT,
    PRIMARY KEY (nMsgId)
);

CREATE INDEX IF NOT EXISTS ix_tTempOutbox_owner ON tTempOutbox (nOwnerId, nDeleteFlag, nDirection);
CREATE INDEX IF NOT EXISTS ix_tTempOutbox_direction ON tTempOutbox (nDirection);
CREATE INDEX IF NOT EXISTS ix_tTempOutbox_delete ON tTempOutbox (nDeleteFlag);
CREATE INDEX IF NOT EXISTS ix_tTempOutbox_thread ON tTempOutbox (nThreadId);

-- The POP3 unique ids (UIDL) of the mails the mail server has staged, per
-- account (tAccount.sDisplayName), with the number the mail was staged under:
-- a mail left on the server (bLeaveMsg), or back after a session that ended
-- before its deletions were final, is not staged twice. Ids of mails no
-- longer on the server are forgotten.
CREATE TABLE IF NOT EXISTS tPopUidl (
    sAccountName        TEXT     NOT NULL,
    sUidl               TEXT     NOT NULL,
    dtStaged            TIMESTAMP,
    nMsgId              INTEGER  DEFAULT 0,
    PRIMARY KEY (sAccountName, sUidl)
);

-- Conversations. nStatus: 0 closed, 1 open, 2 follow-up. sState is the label
-- of the thread's rung in tStatus. A thread whose label is missing there is
-- not listed in any folder.
CREATE TABLE IF NOT EXISTS tThread (
    nThreadId           INTEGER  DEFAULT 0 NOT NULL,
    sDescription        TEXT,
    nAge                INTEGER  DEFAULT 0,
    nStatus             SMALLINT DEFAULT 0,
    sState              TEXT,
    nOwnerId            INTEGER  DEFAULT 0,
    dtLastClosedDate    TIMESTAMP,
    dtOpenedDate        TIMESTAMP,
    nLastMessageId      INTEGER  DEFAULT 0,
    nCustomerId         INTEGER  DEFAULT 0,
    nCategoryId         INTEGER  DEFAULT 0,
    nLastUserId         INTEGER  DEFAULT 0,
    dtLastUpdatedDate   TIMESTAMP,
    sComment            TEXT,
    PRIMARY KEY (nThreadId)
);

-- Ageing walks the open threads, folder lists join on sState, and a new
-- thread's owner is found through the customer's earlier threads.
CREATE INDEX IF NOT EXISTS ix_tThread_status ON tThread (nStatus);
CREATE INDEX IF NOT EXISTS ix_tThread_owner ON tThread (nOwnerId);
CREATE INDEX IF NOT EXISTS ix_tThread_state ON tThread (sState);
CREATE INDEX IF NOT EXISTS ix_tThread_customer ON tThread (nCustomerId);

-- The age ladder: a thread of age A (minutes) sits on the rung with the
-- greatest nAgeFrom not above A. nColor is a BGR colour (red in the low byte).
CREATE TABLE IF NOT EXISTS tStatus (
    nAgeFrom            INTEGER  DEFAULT 0,
    sStatus             TEXT     NOT NULL,
    nColor              INTEGER  DEFAULT 0,
    PRIMARY KEY (sStatus)
);

-- ---------------------------------------------------------------------------
-- Thread categories
-- ---------------------------------------------------------------------------

-- New ids come from the counter "Category", never below the greatest id
-- plus one (rows numbered without the counter). The key turns a second
-- client's clash into an error that rolls its addition back.
CREATE TABLE IF NOT EXISTS tCategory (
    nCategoryId         INTEGER  DEFAULT 0 NOT NULL,
    sCategoryType       TEXT,
    sCategorytName      TEXT,
    nLastUserId         INTEGER  DEFAULT 0,
    dtLastUpdatedDate   TIMESTAMP,
    PRIMARY KEY (nCategoryId)
);

-- An addition looks its name up in any letter case; a rename does not check.
CREATE INDEX IF NOT EXISTS ix_tCategory_name ON tCategory (lower(sCategoryType));

CREATE TABLE IF NOT EXISTS tThreadCategories (
    nThreadId           INTEGER  DEFAULT 0 NOT NULL,
    nCategoryId         INTEGER  DEFAULT 0 NOT NULL,
    nLastUserId         INTEGER  DEFAULT 0,
    dtLastUpdatedDate   TIMESTAMP,
    PRIMARY KEY (nThreadId, nCategoryId)
);

CREATE INDEX IF NOT EXISTS ix_tThreadCategories_category ON tThreadCategories (nCategoryId);

-- ---------------------------------------------------------------------------
-- Address book
-- ---------------------------------------------------------------------------

-- Customers and contacts. nCustType: 1 customer list, 2 personal list.
-- nrefCustid points at the default contact of a merged set (its own id when
-- not merged). Threading finds senders by sEMail through sEMailKey, the
-- case-folded address alone (platform::mail::addressKey of sEMail): every
-- writer of sEMail writes it too, or sets it NULL to have threading key it.
CREATE TABLE IF NOT EXISTS tCustomer (
    nCustID             INTEGER  DEFAULT 0 NOT NULL,
    sFirstName          TEXT,
    smiddleinitial      TEXT,
    sLastName           TEXT,
    sSuffix             TEXT,
    sTitle              TEXT,
    sDisplayname        TEXT,
    sEMail              TEXT,
    sHomeaddress        TEXT,
    sHomecity           TEXT,
    sHomestate          TEXT,
    sHomezipcode        TEXT,
    sHomecountry        TEXT,
    sHomephone          TEXT,
    sHomefax            TEXT,
    sHomemobile         TEXT,
    scompanyname        TEXT,
    sOfficeaddress      TEXT,
    sOfficecity         TEXT,
    sOfficestate        TEXT,
    sOfficezipcode      TEXT,
    sOfficecountry      TEXT,
    sOfficephone        TEXT,
    sOfficefax          TEXT,
    sPager              TEXT,
    soffice             TEXT,
    sjobtitle           TEXT,
    sdepartment         TEXT,
    nCustType           SMALLINT DEFAULT 0,
    nrefCustid          INTEGER  DEFAULT 0,
    bCustDefault        SMALLINT DEFAULT 0,
    sEMailKey           TEXT,
    PRIMARY KEY (nCustID)
);

CREATE INDEX IF NOT EXISTS ix_tCustomer_email ON tCustomer (sEMail);
CREATE INDEX IF NOT EXISTS ix_tCustomer_emailkey ON tCustomer (sEMailKey);
CREATE INDEX IF NOT EXISTS ix_tCustomer_displayname ON tCustomer (sDisplayname);
CREATE INDEX IF NOT EXISTS ix_tCustomer_type ON tCustomer (nCustType);
CREATE INDEX IF NOT EXISTS ix_tCustomer_ref ON tCustomer (nrefCustid);

-- A contact's further addresses. The default one lives in tCustomer.sEMail.
-- No key: the editor writes the list as the user left it.
CREATE TABLE IF NOT EXISTS tRefMailAddr (
    nCustId             INTEGER  DEFAULT 0 NOT NULL,
    sAdditionalMailId   TEXT
);

CREATE INDEX IF NOT EXISTS ix_tRefMailAddr_cust ON tRefMailAddr (nCustId);
CREATE INDEX IF NOT EXISTS ix_tRefMailAddr_address ON tRefMailAddr (sAdditionalMailId);

-- Address-book look-ups by name compare lower() of both sides: display names
-- and group names are one name space, unique in any letter case (checked by
-- the address book, not by the database), stored as typed.
CREATE INDEX IF NOT EXISTS ix_tCustomer_namekey ON tCustomer (lower(sDisplayname));

-- Groups of contacts (distribution lists). nGroupType is the entry type, as
-- tCustomer.nCustType. New ids come from the counter "Group".
CREATE TABLE IF NOT EXISTS tGroup (
    nGroupId            INTEGER  DEFAULT 0 NOT NULL,
    sGroupName          TEXT,
    nGroupType          SMALLINT DEFAULT 0,
    PRIMARY KEY (nGroupId)
);

CREATE INDEX IF NOT EXISTS ix_tGroup_namekey ON tGroup (lower(sGroupName));
CREATE INDEX IF NOT EXISTS ix_tGroup_type ON tGroup (nGroupType);

-- One row per member of a group. Members are found by nCustId; sgroupmembers
-- is a copy of the member's display name that a rename rewrites.
CREATE TABLE IF NOT EXISTS tGroupMembers (
    nGroupId            INTEGER  DEFAULT 0 NOT NULL,
    nCustId             INTEGER  DEFAULT 0 NOT NULL,
    sgroupmembers       TEXT,
    PRIMARY KEY (nGroupId, nCustId)
);

CREATE INDEX IF NOT EXISTS ix_tGroupMembers_cust ON tGroupMembers (nCustId);

-- ---------------------------------------------------------------------------
-- Users and sessions
-- ---------------------------------------------------------------------------

-- sUserPassword holds an Argon2id hash string (libsodium crypto_pwhash_str),
-- never the password. sUserStatus: 0 active, anything else disabled.
-- sPrivileges: five '1'/'0' characters, Read Reply Assign Delete Close.
-- The login name is unique in any letter case ("admin" and "ADMIN" are one
-- user) and is stored as typed; look-ups compare lower() of both sides. The
-- name check before an insert is a separate step, so the index closes the
-- race between two consoles.
CREATE TABLE IF NOT EXISTS tUserDetails (
    nUserId             INTEGER  DEFAULT 0 NOT NULL,
    sUserLoginName      TEXT     NOT NULL,
    sUserFirstName      TEXT,
    sUserLastName       TEXT,
    sUserPassword       TEXT,
    sUserStatus         SMALLINT DEFAULT 0,
    bAdminStatus        SMALLINT DEFAULT 0,
    sPrivileges         TEXT,
    PRIMARY KEY (nUserId)
);

CREATE UNIQUE INDEX IF NOT EXISTS ix_tUserDetails_login ON tUserDetails (lower(sUserLoginName));

-- Per-user options, one row per user, read by login name. The login name is
-- not unique here: renaming a user leaves this row's copy as it was.
CREATE TABLE IF NOT EXISTS tuserconfig (
    nUserId             INTEGER  DEFAULT 0 NOT NULL,
    sUserLoginName      TEXT,
    nmsgintimation      SMALLINT DEFAULT 0,
    nreadmessage        SMALLINT DEFAULT 0,
    bdelmsgperm         SMALLINT DEFAULT 0,
    bdelmsgtrashcan     SMALLINT DEFAULT 0,
    bemptytrashcan      SMALLINT DEFAULT 0,
    bstartinbox         SMALLINT DEFAULT 0,
    neditview           SMALLINT DEFAULT 0,
    sfontset            TEXT,
    bclosethread        SMALLINT DEFAULT 0,
    bsendsavemsg        SMALLINT DEFAULT 0,
    bsmartcheck         SMALLINT DEFAULT 0,
    nrefreshthreadrate  INTEGER  DEFAULT 0,
    sfontstyle          TEXT,
    nfontsize           INTEGER  DEFAULT 0,
    bsentitems          SMALLINT DEFAULT 0,
    bsentlorekeep       SMALLINT DEFAULT 0,
    bspellcheck         SMALLINT DEFAULT 0,
    nspellchktype       SMALLINT DEFAULT 0,
    PRIMARY KEY (nUserId)
);

CREATE INDEX IF NOT EXISTS ix_tuserconfig_login ON tuserconfig (lower(sUserLoginName));

-- One row per log-on (an administrator may have several). sSessionId is the
-- SHA-256 (hex) of a random id made at log-on, which only the client keeps:
-- the alert server checks a caller against it instead of trusting a bare user id.
-- nProcessId and sProcessStart name the process that logged on (its start as the
-- system counts it, so that a later process with the same id is not taken for it):
-- a row of this machine whose process no longer runs was left by a client that
-- ended without logging off. 0 and empty in rows written by earlier builds.
CREATE TABLE IF NOT EXISTS tuserlogcontrol (
    sUserLoginName      TEXT,
    sMachineName        TEXT,
    dDate               TIMESTAMP,
    nUserId             INTEGER  DEFAULT 0,
    sSessionId          TEXT,
    nProcessId          INTEGER  DEFAULT 0,
    sProcessStart       TEXT,
    UNIQUE (sSessionId)
);

CREATE INDEX IF NOT EXISTS ix_tuserlogcontrol_login ON tuserlogcontrol (lower(sUserLoginName));
CREATE INDEX IF NOT EXISTS ix_tuserlogcontrol_user ON tuserlogcontrol (nUserId);

-- Named counters: each key's row holds the last number handed out.
-- sparam1 is a spare column, written '0' with the row and never read.
CREATE TABLE IF NOT EXISTS tAutonumbers (
    sFieldName          TEXT     NOT NULL,
    nLastNumber         INTEGER  DEFAULT 0,
    sparam1             TEXT,
    PRIMARY KEY (sFieldName)
);

-- ---------------------------------------------------------------------------
-- Views vocabulary
-- ---------------------------------------------------------------------------

-- Named constants of the view criteria. Their words are also reserved and
-- refused as user names, in any letter case.
CREATE TABLE IF NOT EXISTS tConstants (
    nConstantID         INTEGER  DEFAULT 0 NOT NULL,
    sConstant           TEXT,
    sExpression         TEXT,
    PRIMARY KEY (nConstantID)
);

CREATE INDEX IF NOT EXISTS ix_tConstants_constant ON tConstants (lower(sConstant));

-- The kinds of object a view lists. Informational: the builder reads the
-- words "Messages" and "Threads" from tOperandHeader.sType.
CREATE TABLE IF NOT EXISTS tObjectType (
    nObjectId           INTEGER  DEFAULT 0 NOT NULL,
    sObject             TEXT,
    PRIMARY KEY (nObjectId)
);

-- The fields a condition can test. A mask names an operand as sType, a point
-- and sOperandCaption. sOperand is the SQL expression put in its place; it is
-- seed text, never user input. sValidation ("String", "Number", "Date") says
-- how a value for the operand is read and bound.
CREATE TABLE IF NOT EXISTS tOperandHeader (
    nOperandId          INTEGER  DEFAULT 0 NOT NULL,
    sType               TEXT,
    sOperandCaption     TEXT,
    sOperand            TEXT,
    bAllowfreeform      SMALLINT DEFAULT 0,
    sValidation         TEXT,
    PRIMARY KEY (nOperandId)
);

CREATE INDEX IF NOT EXISTS ix_tOperandHeader_type ON tOperandHeader (sType);

-- Comparisons. sActualOperator is one of = <> < > <= >= LIKE. sValuePattern
-- (LIKE only) is the pattern the bound value is put into, "*" standing for
-- the value: "%*%" contains, "*%" begins with.
CREATE TABLE IF NOT EXISTS tOperatorHeader (
    nOperatorId         INTEGER  DEFAULT 0 NOT NULL,
    sCaption            TEXT,
    sActualOperator     TEXT,
    sValuePattern       TEXT,
    PRIMARY KEY (nOperatorId)
);

-- Which operators an operand allows.
CREATE TABLE IF NOT EXISTS tRelations (
    nOperandId          INTEGER  DEFAULT 0 NOT NULL,
    nOperatorId         INTEGER  DEFAULT 0 NOT NULL,
    PRIMARY KEY (nOperandId, nOperatorId)
);

-- Where the values offered for an operand come from. sValueField "NULL":
-- sValueConstant is a fixed value; "EXPRESSION": sValueConstant is a word of
-- tConstants; otherwise a column written table.column whose values are
-- offered. sPrefix/sSuffix are "'" (a quoted text) or empty.
CREATE TABLE IF NOT EXISTS tValues (
    nValueId            INTEGER  DEFAULT 0 NOT NULL,
    nOperandId          INTEGER  DEFAULT 0,
    sValueField         TEXT,
    sValueConstant      TEXT,
    sDataType           TEXT,
    sPrefix             TEXT,
    sSuffix             TEXT,
    PRIMARY KEY (nValueId)
);

CREATE INDEX IF NOT EXISTS ix_tValues_operand ON tValues (nOperandId);

-- Saved views. nViewType: 0 private, 1 public, below 0 a row of the system
-- that is never deleted ("SysView", the built-in folders). sSql is the
-- generated condition with '?' placeholders only; sSqlValues holds what is
-- bound to them at every fetch (JSON), sMaskSql the condition as the user
-- composed it. Names are unique in any letter case, so two users adding the
-- same name at once cannot both succeed.
CREATE TABLE IF NOT EXISTS tViewHeader (
    nViewId             INTEGER  DEFAULT 0 NOT NULL,
    sName               TEXT     NOT NULL,
    nViewType           INTEGER  DEFAULT 0,
    nOwnerId            INTEGER  DEFAULT 0,
    sBaseObject         TEXT,
    sSql                TEXT,
    sSqlValues          TEXT,
    sMaskSql            TEXT,
    sDescription        TEXT,
    sDisplayName        TEXT,
    PRIMARY KEY (nViewId)
);

CREATE UNIQUE INDEX IF NOT EXISTS ix_tViewHeader_name ON tViewHeader (lower(sName));

-- ---------------------------------------------------------------------------
-- Settings, configuration, accounts, templates
-- ---------------------------------------------------------------------------

-- Keyed rows of loose parameters. Row 1 "DBCompact": Parameter1 the last
-- compaction, Parameter2 days between compactions, Parameter3 reminder on (1).
-- Row 2 "Klaxo": Parameter1 the alert server's machine, Parameter2 its TCP
-- port (0: the program's built-in port).
-- Row 3 "Mail Key": Parameter1 the mail server's public key (base64), which
-- account passwords are sealed with; the mail server writes it.
CREATE TABLE IF NOT EXISTS tSettings (
    nRowID              INTEGER  DEFAULT 0 NOT NULL,
    sRowDescription     TEXT,
    Parameter1          TEXT,
    Parameter2          INTEGER  DEFAULT 0,
    Parameter3          INTEGER  DEFAULT 0,
    PRIMARY KEY (nRowID)
);

CREATE INDEX IF NOT EXISTS ix_tSettings_description ON tSettings (sRowDescription);

-- The single configuration row of the mail server, edited by the console.
-- Paths are native folders. A trailing '/' is optional.
CREATE TABLE IF NOT EXISTS tConfig (
    sAttachmentsPath    TEXT,
    sLogPath            TEXT,
    bLog                SMALLINT DEFAULT 0,
    bOverwriteLog       SMALLINT DEFAULT 0,
    bAge                SMALLINT DEFAULT 0,
    bLeaveMsg           SMALLINT DEFAULT 0,
    bAutoReply          SMALLINT DEFAULT 0,
    nTemplate           INTEGER  DEFAULT 0,
    nPollInterval       INTEGER  DEFAULT 0,
    nArchiveInterval    INTEGER  DEFAULT 0,
    nAgeInterval        INTEGER  DEFAULT 0,
    bArchive            SMALLINT DEFAULT 0,
    sArchivePath        TEXT
);

-- Mail accounts, known by display name. sPassword is sealed for the mail
-- server (libsodium sealed box), never stored readable. nServerType: 0 cuts
-- the "<<" ... ">>" sections out of received bodies, 1 plain POP3/SMTP.
CREATE TABLE IF NOT EXISTS tAccount (
    sDisplayName        TEXT     NOT NULL,
    sLoginId            TEXT,
    sPassword           TEXT,
    sMailAddress        TEXT,
    sReplyaddress       TEXT,
    bIncludeAccount     SMALLINT DEFAULT 0,
    nServerType         SMALLINT DEFAULT 0,
    sPopAddress         TEXT,
    sSmtpAddress        TEXT,
    bDefault            SMALLINT DEFAULT 0,
    PRIMARY KEY (sDisplayName)
);

CREATE INDEX IF NOT EXISTS ix_tAccount_default ON tAccount (bDefault);

-- The colours of the filter types that mail and threads are marked by; the
-- console edits the colours of the rows with nId above 0. nColor is BGR.
CREATE TABLE IF NOT EXISTS tFiltertype (
    nId                 INTEGER  DEFAULT 0 NOT NULL,
    sName               TEXT     NOT NULL,
    nColor              INTEGER  DEFAULT 0,
    PRIMARY KEY (nId)
);

-- Reply templates. tConfig.nTemplate names the acknowledgement template.
-- Names are checked on adding only, so they are not a key.
CREATE TABLE IF NOT EXISTS tTemplate (
    nTemplateId         INTEGER  DEFAULT 0 NOT NULL,
    sTemplateName       TEXT,
    sTemplateText       TEXT,
    PRIMARY KEY (nTemplateId)
);

CREATE INDEX IF NOT EXISTS ix_tTemplate_name ON tTemplate (sTemplateName);

-- ---------------------------------------------------------------------------
-- Dialogs
-- ---------------------------------------------------------------------------

-- The colour dialog's custom colours, shared by every user: one row per slot
-- (id 48 to 63, the slot's button), ncolor a BGR colour.
CREATE TABLE IF NOT EXISTS color (
    id                  INTEGER  DEFAULT 0 NOT NULL,
    ncolor              INTEGER  DEFAULT 0,
    PRIMARY KEY (id)
);

-- ---------------------------------------------------------------------------
-- Composition aids: knowledge base and reply templates
-- ---------------------------------------------------------------------------

-- Knowledge-base articles. KBID comes from the counter "KBArticle".
-- KBSearchText is the title followed by the key words of the text (each after
-- a blank, in upper case): what the title-and-text search looks in. Rows are
-- only ever added whole.
CREATE TABLE IF NOT EXISTS KBArticles (
    KBID                INTEGER  DEFAULT 0 NOT NULL,
    KBTitle             TEXT,
    KBText              TEXT,
    KBSearchText        TEXT,
    CreatedBy           TEXT,
    CreatedDate         TIMESTAMP,
    LastUpdateDate      TIMESTAMP,
    PRIMARY KEY (KBID)
);

-- Template names are unique in any letter case: a repeated name would make
-- the list keyed by name fail to load. SQLite's lower() folds ASCII only.
CREATE UNIQUE INDEX IF NOT EXISTS ix_tTemplate_lname ON tTemplate (lower(sTemplateName));

-- ---------------------------------------------------------------------------
-- Seed rows
-- ---------------------------------------------------------------------------

-- Each seed row is added only when missing, so the whole file can be applied
-- again to an existing database and never overwrites what users changed.

-- The age ladder: under 4 hours, under a day, older. New threads start on
-- the lowest rung above 0 until the first ageing places them by age.
-- Colours (BGR): &H008000 green, &H00A0FF amber, &H0000FF red.
INSERT INTO tStatus (nAgeFrom, sStatus, nColor)
    SELECT 0, 'Just Arrived', 32768 WHERE NOT EXISTS (SELECT 1 FROM tStatus WHERE sStatus = 'Just Arrived');
INSERT INTO tStatus (nAgeFrom, sStatus, nColor)
    SELECT 240, 'Non Critical', 41215 WHERE NOT EXISTS (SELECT 1 FROM tStatus WHERE sStatus = 'Non Critical');
INSERT INTO tStatus (nAgeFrom, sStatus, nColor)
    SELECT 1440, 'Critical', 255 WHERE NOT EXISTS (SELECT 1 FROM tStatus WHERE sStatus = 'Critical');

-- The install script fills both paths. Ageing and its log line are on.
INSERT INTO tConfig (sAttachmentsPath, sLogPath, bLog, bOverwriteLog, bAge, bLeaveMsg, bAutoReply, nTemplate, nPollInterval, nArchiveInterval, nAgeInterval, bArchive, sArchivePath)
    SELECT '', '', 1, 0, 1, 0, 0, 0, 1, 1, 1, 0, '' WHERE NOT EXISTS (SELECT 1 FROM tConfig);

-- Filter types: row 0 stands for no filter and is not edited. Colours (BGR):
-- &H0000FF red, &H0080FF orange, &H800000 navy.
INSERT INTO tFiltertype (nId, sName, nColor)
    SELECT 0, 'None', 0 WHERE NOT EXISTS (SELECT 1 FROM tFiltertype WHERE nId = 0);
INSERT INTO tFiltertype (nId, sName, nColor)
    SELECT 1, 'Escalated', 255 WHERE NOT EXISTS (SELECT 1 FROM tFiltertype WHERE nId = 1);
INSERT INTO tFiltertype (nId, sName, nColor)
    SELECT 2, 'High Priority', 33023 WHERE NOT EXISTS (SELECT 1 FROM tFiltertype WHERE nId = 2);
INSERT INTO tFiltertype (nId, sName, nColor)
    SELECT 3, 'Attachment', 8388608 WHERE NOT EXISTS (SELECT 1 FROM tFiltertype WHERE nId = 3);

-- Counters of every key in use. "User" starts at 1: the install tool creates
-- the administrator as user 1.
INSERT INTO tAutonumbers (sFieldName, nLastNumber, sparam1)
    SELECT 'Messages', 0, '0' WHERE NOT EXISTS (SELECT 1 FROM tAutonumbers WHERE sFieldName = 'Messages');
INSERT INTO tAutonumbers (sFieldName, nLastNumber, sparam1)
    SELECT 'Threads', 0, '0' WHERE NOT EXISTS (SELECT 1 FROM tAutonumbers WHERE sFieldName = 'Threads');
INSERT INTO tAutonumbers (sFieldName, nLastNumber, sparam1)
    SELECT 'Customers', 0, '0' WHERE NOT EXISTS (SELECT 1 FROM tAutonumbers WHERE sFieldName = 'Customers');
INSERT INTO tAutonumbers (sFieldName, nLastNumber, sparam1)
    SELECT 'Group', 0, '0' WHERE NOT EXISTS (SELECT 1 FROM tAutonumbers WHERE sFieldName = 'Group');
INSERT INTO tAutonumbers (sFieldName, nLastNumber, sparam1)
    SELECT 'User', 1, '0' WHERE NOT EXISTS (SELECT 1 FROM tAutonumbers WHERE sFieldName = 'User');
INSERT INTO tAutonumbers (sFieldName, nLastNumber, sparam1)
    SELECT 'View', 0, '0' WHERE NOT EXISTS (SELECT 1 FROM tAutonumbers WHERE sFieldName = 'View');
INSERT INTO tAutonumbers (sFieldName, nLastNumber, sparam1)
    SELECT 'KBArticle', 0, '0' WHERE NOT EXISTS (SELECT 1 FROM tAutonumbers WHERE sFieldName = 'KBArticle');
INSERT INTO tAutonumbers (sFieldName, nLastNumber, sparam1)
    SELECT 'Template', 0, '0' WHERE NOT EXISTS (SELECT 1 FROM tAutonumbers WHERE sFieldName = 'Template');
INSERT INTO tAutonumbers (sFieldName, nLastNumber, sparam1)
    SELECT 'Category', 0, '0' WHERE NOT EXISTS (SELECT 1 FROM tAutonumbers WHERE sFieldName = 'Category');

-- Compaction schedule (never compacted yet, every 7 days, reminder off) and
-- the alert server's machine and port. The mail server writes its own machine
-- name into row 2 at every start.
INSERT INTO tSettings (nRowID, sRowDescription, Parameter1, Parameter2, Parameter3)
    SELECT 1, 'DBCompact', '', 7, 0 WHERE NOT EXISTS (SELECT 1 FROM tSettings WHERE nRowID = 1 OR sRowDescription = 'DBCompact');
INSERT INTO tSettings (nRowID, sRowDescription, Parameter1, Parameter2, Parameter3)
    SELECT 2, 'Klaxo', 'localhost', 47810, 0 WHERE NOT EXISTS (SELECT 1 FROM tSettings WHERE nRowID = 2);

-- The criteria vocabulary: what a help-desk user filters mail and threads by.
-- schema/README.md lists the words. Ids are fixed: saved views refer to the
-- words by text, the builder to the operands by id.
INSERT INTO tObjectType (nObjectId, sObject)
    SELECT 1, 'Messages' WHERE NOT EXISTS (SELECT 1 FROM tObjectType WHERE nObjectId = 1);
INSERT INTO tObjectType (nObjectId, sObject)
    SELECT 2, 'Threads' WHERE NOT EXISTS (SELECT 1 FROM tObjectType WHERE nObjectId = 2);

-- Operators. Dates compare by whole days (Equals: that day; Greater Than: after it).
INSERT INTO tOperatorHeader (nOperatorId, sCaption, sActualOperator, sValuePattern)
    SELECT 1, 'Equals', '=', NULL WHERE NOT EXISTS (SELECT 1 FROM tOperatorHeader WHERE nOperatorId = 1);
INSERT INTO tOperatorHeader (nOperatorId, sCaption, sActualOperator, sValuePattern)
    SELECT 2, 'Not Equals', '<>', NULL WHERE NOT EXISTS (SELECT 1 FROM tOperatorHeader WHERE nOperatorId = 2);
INSERT INTO tOperatorHeader (nOperatorId, sCaption, sActualOperator, sValuePattern)
    SELECT 3, 'Contains', 'LIKE', '%*%' WHERE NOT EXISTS (SELECT 1 FROM tOperatorHeader WHERE nOperatorId = 3);
INSERT INTO tOperatorHeader (nOperatorId, sCaption, sActualOperator, sValuePattern)
    SELECT 4, 'Begins With', 'LIKE', '*%' WHERE NOT EXISTS (SELECT 1 FROM tOperatorHeader WHERE nOperatorId = 4);
INSERT INTO tOperatorHeader (nOperatorId, sCaption, sActualOperator, sValuePattern)
    SELECT 5, 'Greater Than', '>', NULL WHERE NOT EXISTS (SELECT 1 FROM tOperatorHeader WHERE nOperatorId = 5);
INSERT INTO tOperatorHeader (nOperatorId, sCaption, sActualOperator, sValuePattern)
    SELECT 6, 'Less Than', '<', NULL WHERE NOT EXISTS (SELECT 1 FROM tOperatorHeader WHERE nOperatorId = 6);
INSERT INTO tOperatorHeader (nOperatorId, sCaption, sActualOperator, sValuePattern)
    SELECT 7, 'At Least', '>=', NULL WHERE NOT EXISTS (SELECT 1 FROM tOperatorHeader WHERE nOperatorId = 7);
INSERT INTO tOperatorHeader (nOperatorId, sCaption, sActualOperator, sValuePattern)
    SELECT 8, 'At Most', '<=', NULL WHERE NOT EXISTS (SELECT 1 FROM tOperatorHeader WHERE nOperatorId = 8);

-- Operands of messages (1-10) and of threads (11-18). Status and Escalated are
-- shown as words, so their expressions turn the stored codes into those words.
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 1, 'Messages', 'From', 'tMessages.sFrom', 1, 'String' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 1);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 2, 'Messages', 'To', 'tMessages.sTo', 1, 'String' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 2);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 3, 'Messages', 'Cc', 'tMessages.sCc', 1, 'String' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 3);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 4, 'Messages', 'Subject', 'tMessages.sSubject', 1, 'String' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 4);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 5, 'Messages', 'Body', 'tMessages.sMsgBody', 1, 'String' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 5);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 6, 'Messages', 'Date Of Receipt', 'tMessages.dtDateOfReceipt', 1, 'Date' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 6);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 7, 'Messages', 'Owner', 'tMessages.nOwnerId', 0, 'Number' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 7);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 8, 'Messages', 'Account', 'tMessages.sAccountName', 1, 'String' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 8);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 9, 'Messages', 'Attachments', 'tMessages.nAttachmentCount', 1, 'Number' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 9);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 10, 'Messages', 'Escalated', 'CASE WHEN tMessages.bEscalate <> 0 THEN ''Yes'' ELSE ''No'' END', 0, 'String' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 10);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 11, 'Threads', 'Description', 'tThread.sDescription', 1, 'String' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 11);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 12, 'Threads', 'State', 'tThread.sState', 0, 'String' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 12);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 13, 'Threads', 'Status', 'CASE tThread.nStatus WHEN 0 THEN ''Closed'' WHEN 1 THEN ''Open'' WHEN 2 THEN ''Follow Up'' END', 0, 'String' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 13);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 14, 'Threads', 'Age', 'tThread.nAge', 1, 'Number' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 14);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 15, 'Threads', 'Opened', 'tThread.dtOpenedDate', 1, 'Date' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 15);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 16, 'Threads', 'Closed', 'tThread.dtLastClosedDate', 1, 'Date' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 16);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 17, 'Threads', 'Owner', 'tThread.nOwnerId', 0, 'Number' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 17);
INSERT INTO tOperandHeader (nOperandId, sType, sOperandCaption, sOperand, bAllowfreeform, sValidation)
    SELECT 18, 'Threads', 'Comment', 'tThread.sComment', 1, 'String' WHERE NOT EXISTS (SELECT 1 FROM tOperandHeader WHERE nOperandId = 18);

-- Operators each operand allows.
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 1, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 1 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 1, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 1 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 1, 3 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 1 AND nOperatorId = 3);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 1, 4 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 1 AND nOperatorId = 4);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 2, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 2 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 2, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 2 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 2, 3 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 2 AND nOperatorId = 3);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 2, 4 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 2 AND nOperatorId = 4);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 3, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 3 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 3, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 3 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 3, 3 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 3 AND nOperatorId = 3);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 3, 4 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 3 AND nOperatorId = 4);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 4, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 4 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 4, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 4 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 4, 3 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 4 AND nOperatorId = 3);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 4, 4 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 4 AND nOperatorId = 4);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 5, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 5 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 5, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 5 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 5, 3 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 5 AND nOperatorId = 3);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 5, 4 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 5 AND nOperatorId = 4);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 6, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 6 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 6, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 6 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 6, 5 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 6 AND nOperatorId = 5);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 6, 6 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 6 AND nOperatorId = 6);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 6, 7 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 6 AND nOperatorId = 7);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 6, 8 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 6 AND nOperatorId = 8);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 7, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 7 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 7, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 7 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 8, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 8 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 8, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 8 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 8, 3 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 8 AND nOperatorId = 3);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 8, 4 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 8 AND nOperatorId = 4);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 9, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 9 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 9, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 9 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 9, 5 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 9 AND nOperatorId = 5);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 9, 6 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 9 AND nOperatorId = 6);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 9, 7 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 9 AND nOperatorId = 7);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 9, 8 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 9 AND nOperatorId = 8);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 10, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 10 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 10, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 10 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 11, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 11 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 11, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 11 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 11, 3 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 11 AND nOperatorId = 3);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 11, 4 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 11 AND nOperatorId = 4);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 12, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 12 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 12, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 12 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 13, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 13 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 13, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 13 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 14, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 14 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 14, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 14 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 14, 5 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 14 AND nOperatorId = 5);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 14, 6 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 14 AND nOperatorId = 6);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 14, 7 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 14 AND nOperatorId = 7);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 14, 8 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 14 AND nOperatorId = 8);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 15, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 15 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 15, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 15 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 15, 5 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 15 AND nOperatorId = 5);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 15, 6 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 15 AND nOperatorId = 6);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 15, 7 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 15 AND nOperatorId = 7);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 15, 8 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 15 AND nOperatorId = 8);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 16, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 16 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 16, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 16 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 16, 5 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 16 AND nOperatorId = 5);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 16, 6 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 16 AND nOperatorId = 6);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 16, 7 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 16 AND nOperatorId = 7);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 16, 8 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 16 AND nOperatorId = 8);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 17, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 17 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 17, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 17 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 18, 1 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 18 AND nOperatorId = 1);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 18, 2 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 18 AND nOperatorId = 2);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 18, 3 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 18 AND nOperatorId = 3);
INSERT INTO tRelations (nOperandId, nOperatorId)
    SELECT 18, 4 WHERE NOT EXISTS (SELECT 1 FROM tRelations WHERE nOperandId = 18 AND nOperatorId = 4);

-- Value lists: the owner words and the users' login names, TODAY for dates,
-- the fixed words of Status and Escalated, and the labels, senders and accounts
-- the database holds.
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 1, 7, 'EXPRESSION', 'MYSELF', 'Number', '', '' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 1);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 2, 7, 'EXPRESSION', 'UNASSIGNED', 'Number', '', '' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 2);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 3, 7, 'tUserDetails.sUserLoginName', NULL, 'Number', '', '' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 3);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 4, 17, 'EXPRESSION', 'MYSELF', 'Number', '', '' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 4);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 5, 17, 'EXPRESSION', 'UNASSIGNED', 'Number', '', '' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 5);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 6, 17, 'tUserDetails.sUserLoginName', NULL, 'Number', '', '' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 6);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 7, 6, 'EXPRESSION', 'TODAY', 'Date', '', '' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 7);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 8, 15, 'EXPRESSION', 'TODAY', 'Date', '', '' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 8);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 9, 16, 'EXPRESSION', 'TODAY', 'Date', '', '' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 9);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 10, 1, 'tMessages.sFrom', NULL, 'String', '''', '''' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 10);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 11, 8, 'tAccount.sDisplayName', NULL, 'String', '''', '''' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 11);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 12, 10, 'NULL', 'Yes', 'String', '''', '''' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 12);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 13, 10, 'NULL', 'No', 'String', '''', '''' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 13);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 14, 12, 'tStatus.sStatus', NULL, 'String', '''', '''' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 14);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 15, 13, 'NULL', 'Open', 'String', '''', '''' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 15);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 16, 13, 'NULL', 'Follow Up', 'String', '''', '''' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 16);
INSERT INTO tValues (nValueId, nOperandId, sValueField, sValueConstant, sDataType, sPrefix, sSuffix)
    SELECT 17, 13, 'NULL', 'Closed', 'String', '''', '''' WHERE NOT EXISTS (SELECT 1 FROM tValues WHERE nValueId = 17);

-- Constants. sExpression is what the word stands for, resolved when a view is
-- fetched: @user the fetching user's id, @today the fetching day; any other
-- text is a value bound as it is. The words are reserved: no user may take
-- them as a name.
INSERT INTO tConstants (nConstantID, sConstant, sExpression)
    SELECT 1, 'MYSELF', '@user' WHERE NOT EXISTS (SELECT 1 FROM tConstants WHERE nConstantID = 1);
INSERT INTO tConstants (nConstantID, sConstant, sExpression)
    SELECT 2, 'TODAY', '@today' WHERE NOT EXISTS (SELECT 1 FROM tConstants WHERE nConstantID = 2);
INSERT INTO tConstants (nConstantID, sConstant, sExpression)
    SELECT 3, 'UNASSIGNED', '0' WHERE NOT EXISTS (SELECT 1 FROM tConstants WHERE nConstantID = 3);

-- The built-in folders run under the view name "SysView". Its row has no
-- condition and a negative type, so it is listed but never deleted.
INSERT INTO tViewHeader (nViewId, sName, nViewType, nOwnerId, sBaseObject, sSql, sSqlValues, sMaskSql, sDescription, sDisplayName)
    SELECT 0, 'SysView', -1, 0, 'Messages', '', '[]', '', 'Built-in folders', 'Built-in folders' WHERE NOT EXISTS (SELECT 1 FROM tViewHeader WHERE nViewId = 0 OR sName = 'SysView');

-- ---------------------------------------------------------------------------
-- Reports and graphs
-- ---------------------------------------------------------------------------

-- The report catalogue, read whole by the launcher. report_control names the
-- report's parameter control; a row without one (report_control_exists 0) is
-- previewed directly, taking the rows whose sql_query column is 0.
-- crystal_report_name is the definition file in the folder "reports" beside
-- the program, spelled as the statements are looked up (exact letter case).
CREATE TABLE IF NOT EXISTS treports (
    report_name           TEXT,
    report_control        TEXT,
    crystal_report_name   TEXT,
    report_control_exists SMALLINT DEFAULT 0,
    sql_query             TEXT
);

-- The graphs the graph control offers; ids 1 to 4 are the four it draws.
CREATE TABLE IF NOT EXISTS tGraphs (
    nGraphId              INTEGER  DEFAULT 0 NOT NULL,
    sGraphName            TEXT,
    PRIMARY KEY (nGraphId)
);

INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Mails Received Between Two dates By Category', 'reports.MailsRecvd', 'MailsRecvdByCategory.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'MailsRecvdByCategory.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Open Threads By Category', 'reports.Openthreadsbycategory', 'OpenThreadsByCategory.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'OpenThreadsByCategory.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Threads By Category', 'reports.Openthreadsbycategory', 'ThreadByCategory.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'ThreadByCategory.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Average Time Taken To Close A Thread By Category', 'reports.Openthreadsbycategory', 'AvgTimeTakenToCloseThreadByCategory.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'AvgTimeTakenToCloseThreadByCategory.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Open Threads By Customer', 'reports.OpenthreadsbyCustomer', 'OpenThreadsByCustomers.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'OpenThreadsByCustomers.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Threads By Customer', 'reports.OpenthreadsbyCustomer', 'ThreadByCustomers.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'ThreadByCustomers.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Threads Closed By Owner By Date', 'reports.ThreadClosedByOwnerByDate', 'ThreadClosed.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'ThreadClosed.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Messages By Owner By Category', 'reports.MessagesByOwnerByCategory', 'MsgByOwnerByCategory.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'MsgByOwnerByCategory.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Messages Open By Age as of now', 'reports.MessagesOpenByAge', 'MsgOpenByAge.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'MsgOpenByAge.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Open Threads By Age', 'reports.MessagesOpenByAge', 'OpenThreadsByAge.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'OpenThreadsByAge.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Mails In Vs Mails Out', 'reports.MailsInVsMailsOut', 'MailsInVsMailsOut.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'MailsInVsMailsOut.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Mails Received Between 2 Dates By Time', 'reports.MailsInVsMailsOut', 'MailsRecvd.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'MailsRecvd.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Customers List By Owner', 'reports.CustomersByOwner', 'CustomersByOwner.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'CustomersByOwner.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Mails Opened By Owner As Of Now', 'reports.CustomersByOwner', 'MailsopenedByOwner.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'MailsopenedByOwner.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Open Threads By Owner', 'reports.CustomersByOwner', 'OpenThreadsByOwner.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'OpenThreadsByOwner.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Average Time To Close A Thread By Owner', 'reports.CustomersByOwner', 'AvgTimeToCloseThreadByOwner.rpt', 1, NULL WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'AvgTimeToCloseThreadByOwner.rpt');
INSERT INTO treports (report_name, report_control, crystal_report_name, report_control_exists, sql_query)
    SELECT 'Average Time To Close A Thread', NULL, 'AvgTimeToCloseAThread.rpt', 0, 'nStatus' WHERE NOT EXISTS (SELECT 1 FROM treports WHERE crystal_report_name = 'AvgTimeToCloseAThread.rpt');

INSERT INTO tGraphs (nGraphId, sGraphName)
    SELECT 1, 'Status today' WHERE NOT EXISTS (SELECT 1 FROM tGraphs WHERE nGraphId = 1);
INSERT INTO tGraphs (nGraphId, sGraphName)
    SELECT 2, 'Thread states' WHERE NOT EXISTS (SELECT 1 FROM tGraphs WHERE nGraphId = 2);
INSERT INTO tGraphs (nGraphId, sGraphName)
    SELECT 3, 'Follow ups' WHERE NOT EXISTS (SELECT 1 FROM tGraphs WHERE nGraphId = 3);
INSERT INTO tGraphs (nGraphId, sGraphName)
    SELECT 4, 'Open threads' WHERE NOT EXISTS (SELECT 1 FROM tGraphs WHERE nGraphId = 4);
