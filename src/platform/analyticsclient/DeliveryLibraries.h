#pragma once
// libcurl and OpenSSL's libcrypto, opened at run time by the first delivery that needs them. Only
// a run with a collector address sends anything; linking them would map some thirty libraries
// into every start (most of a headless start's time and a third of its memory) for nothing.
// Load() opens both once per process and stays null, with the reason, if either is missing: the
// events then stay queued, as with no address at all.
#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>

namespace engine::analytics {

class DeliveryLibraries {
public:
    static const DeliveryLibraries* Load();
    static const std::string& Failure();  // why Load() is null

    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_free) free_text = nullptr;

    decltype(&::HMAC) hmac = nullptr;
    decltype(&::EVP_sha256) sha256 = nullptr;
    decltype(&::EVP_EncodeBlock) encode_block = nullptr;
};

}  // namespace engine::analytics
