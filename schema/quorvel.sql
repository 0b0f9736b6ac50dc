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
    PRIMARY KEY (nMsgId)
);

-- Folder lists filter by owner, delete flag and direction and join on the
-- thread. Threading matches by trimmed subject and looks for the last sent
-- mail of a thread.
CREATE INDEX IF NOT EXISTS ix_tMessages_owner ON tMessages (nOwnerId, nDeleteFlag, nDirection);
CREATE INDEX IF NOT EXISTS ix_tMessages_direction ON tMessages (nDirection);
CREATE INDEX IF NOT EXISTS ix_tMessages_delete ON tMessages (nDeleteFlag);
CREATE INDEX IF NOT EXISTS ix_tMessages_thread ON tMessages (nThreadId, nDirection);
CREATE INDEX IF NOT EXISTS ix_tMessages_subject ON tMessages (sTrimmedSubject);

-- Received mail between download and filing. nRefCustId is the customer
-- threading chose and is not carried into tMessages.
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
    PRIMARY KEY (nMsgId)
);

CREATE INDEX IF NOT EXISTS ix_tTempInbox_owner ON tTempInbox (nOwnerId, nDeleteFlag, nDirection);
CREATE INDEX IF NOT EXISTS ix_tTempInbox_direction ON tTempInbox (nDirection);
CREATE INDEX IF NOT EXISTS ix_tTempInbox_delete ON tTempInbox (nDeleteFlag);
CREATE INDEX IF NOT EXISTS ix_tTempInbox_thread ON tTempInbox (nThreadId);
CREATE INDEX IF NOT EXISTS ix_tTempInbox_subject ON tTempInbox (sTrimmedSubject);

-- The outgoing queue (nDirection 3). nThreadStatus is the status the thread
-- takes when the queued reply is threaded (the client queues 0).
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
    PRIMARY KEY (nMsgId)
);

CREATE INDEX IF NOT EXISTS ix_tTempOutbox_owner ON tTempOutbox (nOwnerId, nDeleteFlag, nDirection);
CREATE INDEX IF NOT EXISTS ix_tTempOutbox_direction ON tTempOutbox (nDirection);
CREATE INDEX IF NOT EXISTS ix_tTempOutbox_delete ON tTempOutbox (nDeleteFlag);
CREATE INDEX IF NOT EXISTS ix_tTempOutbox_thread ON tTempOutbox (nThreadId);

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

-- New ids are the greatest id plus one. The key turns a second client's
-- clash into an error that rolls its addition back.
CREATE TABLE IF NOT EXISTS tCategory (
    nCategoryId         INTEGER  DEFAULT 0 NOT NULL,
    sCategoryType       TEXT,
    sCategorytName      TEXT,
    nLastUserId         INTEGER  DEFAULT 0,
    dtLastUpdatedDate   TIMESTAMP,
    PRIMARY KEY (nCategoryId)
);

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
-- not merged). Threading finds senders by sEMail.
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
    PRIMARY KEY (nCustID)
);

CREATE INDEX IF NOT EXISTS ix_tCustomer_email ON tCustomer (sEMail);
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

-- ---------------------------------------------------------------------------
-- Users and sessions
-- ---------------------------------------------------------------------------

-- sUserPassword holds an Argon2id hash string (libsodium crypto_pwhash_str),
-- never the password. sUserStatus: 0 active, anything else disabled.
-- sPrivileges: five '1'/'0' characters, Read Reply Assign Delete Close.
-- The login name is unique: the name check before an insert is a separate
-- step, so the constraint closes the race between two consoles.
CREATE TABLE IF NOT EXISTS tUserDetails (
    nUserId             INTEGER  DEFAULT 0 NOT NULL,
    sUserLoginName      TEXT     NOT NULL,
    sUserFirstName      TEXT,
    sUserLastName       TEXT,
    sUserPassword       TEXT,
    sUserStatus         SMALLINT DEFAULT 0,
    bAdminStatus        SMALLINT DEFAULT 0,
    sPrivileges         TEXT,
    PRIMARY KEY (nUserId),
    UNIQUE (sUserLoginName)
);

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

CREATE INDEX IF NOT EXISTS ix_tuserconfig_login ON tuserconfig (sUserLoginName);

-- One row per log-on (an administrator may have several). sSessionId is a
-- random id written at log-on: the alert server checks a caller against it
-- instead of trusting a bare user id.
CREATE TABLE IF NOT EXISTS tuserlogcontrol (
    sUserLoginName      TEXT,
    sMachineName        TEXT,
    dDate               TIMESTAMP,
    nUserId             INTEGER  DEFAULT 0,
    sSessionId          TEXT,
    UNIQUE (sSessionId)
);

CREATE INDEX IF NOT EXISTS ix_tuserlogcontrol_login ON tuserlogcontrol (sUserLoginName);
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
-- refused as user names.
CREATE TABLE IF NOT EXISTS tConstants (
    nConstantID         INTEGER  DEFAULT 0 NOT NULL,
    sConstant           TEXT,
    sExpression         TEXT,
    PRIMARY KEY (nConstantID)
);

CREATE INDEX IF NOT EXISTS ix_tConstants_constant ON tConstants (sConstant);

-- ---------------------------------------------------------------------------
-- Settings, configuration, accounts, templates
-- ---------------------------------------------------------------------------

-- Keyed rows of loose parameters. Row 1 "DBCompact": Parameter1 the last
-- compaction, Parameter2 days between compactions, Parameter3 reminder on (1).
-- Row 2 "Klaxo": Parameter1 the alert server's machine, Parameter2 its TCP
-- port (0: the program's built-in port).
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

-- Compaction schedule (never compacted yet, every 7 days, reminder off) and
-- the alert server's machine and port. The mail server writes its own machine
-- name into row 2 at every start.
INSERT INTO tSettings (nRowID, sRowDescription, Parameter1, Parameter2, Parameter3)
    SELECT 1, 'DBCompact', '', 7, 0 WHERE NOT EXISTS (SELECT 1 FROM tSettings WHERE nRowID = 1 OR sRowDescription = 'DBCompact');
INSERT INTO tSettings (nRowID, sRowDescription, Parameter1, Parameter2, Parameter3)
    SELECT 2, 'Klaxo', 'localhost', 47810, 0 WHERE NOT EXISTS (SELECT 1 FROM tSettings WHERE nRowID = 2);
