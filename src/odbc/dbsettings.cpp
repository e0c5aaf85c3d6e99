// SPDX-License-Identifier: GPL-3.0-or-later

#include "odbc/dbsettings.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <libsecret/secret.h>

const char* const kDefaultDbUser = "Administrator";
const char* const kDefaultDbPassword = "VRAX";
const char* const kDbUserConfigKey = "/Datenbank/Benutzer";
const char* const kDbSecretApplication = "tkv-dodivi";

namespace {

const SecretSchema* PasswordSchema()
{
    // DONT_MATCH_NAME: entries made with secret-tool carry no schema name.
    static const SecretSchema schema = {"de.tkv_dodivi.Datenbank",
                                        SECRET_SCHEMA_DONT_MATCH_NAME,
                                        {
                                            {"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"dsn", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// Without a session bus, asking would make GLib try to launch one.
bool HasSessionBus()
{
    wxString address;
    if (wxGetEnv("DBUS_SESSION_BUS_ADDRESS", &address) && !address.empty())
        return true;
    wxString runtimeDir;
    return wxGetEnv("XDG_RUNTIME_DIR", &runtimeDir) && !runtimeDir.empty() &&
           wxFileName::Exists(runtimeDir + "/bus");
}

} // namespace

wxString LoadDbUser()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return kDefaultDbUser;
    wxString user = config->Read(kDbUserConfigKey, wxString(kDefaultDbUser));
    return user.empty() ? wxString(kDefaultDbUser) : user;
}

wxString LoadDbPassword(const wxString& dsn)
{
    if (!HasSessionBus())
        return kDefaultDbPassword;
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(PasswordSchema(), nullptr, &error, "application",
                                                kDbSecretApplication, "dsn",
                                                static_cast<const char*>(dsn.utf8_str()), nullptr);
    if (error)
        g_error_free(error);
    if (!secret)
        return kDefaultDbPassword;
    const wxString password = wxString::FromUTF8(secret);
    secret_password_free(secret);
    return password;
}
