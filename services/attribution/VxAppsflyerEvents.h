/*
 * Holds the strings that name attribution events and their parameters, so that callers need not
 * retype them. An event constant goes to VxAppsflyerManager as the event name, and a parameter
 * constant becomes the first half of a pair in its Parameters list. The same constants are
 * gathered in one table that pairs each constant's name with its value, for code that has to walk
 * through them. All of it is fixed at compile time and nothing here changes at run time.
 */
#pragma once
// The attribution SDK's event names, then its parameter names. Each value is "af_" and the constant's name in
// lower case, except where the SDK spells it otherwise (the constant names keep the SDK's own spelling).

#include <array>
#include <string_view>
#include <utility>

// The views point at string literals, so they stay valid for the whole run and can be copied
// freely. A new constant needs its own row in All and a higher array size: 23 events and 38
// parameters make the 61 there now. A surplus row does not compile, but a size larger than the
// number of rows does, and leaves pairs of empty views at the end.
struct VxAppsflyerEvents {
    // Events.
    static constexpr std::string_view LEVEL_ACHIEVED = "af_level_achieved";
    static constexpr std::string_view ADD_PAYMENT_INFO = "af_add_payment_info";
    static constexpr std::string_view ADD_TO_CART = "af_add_to_cart";
    // The value writes "wishlist" as one word, so deriving it from the constant's name would give
    // a different string, af_add_to_wish_list.
    static constexpr std::string_view ADD_TO_WISH_LIST = "af_add_to_wishlist";
    static constexpr std::string_view COMPLETE_REGISTRATION = "af_complete_registration";
    static constexpr std::string_view TUTORIAL_COMPLETION = "af_tutorial_completion";
    static constexpr std::string_view INITIATED_CHECKOUT = "af_initiated_checkout";
    // TestAppsflyer sends this event as a literal, so a change here does not reach that panel.
    static constexpr std::string_view PURCHASE = "af_purchase";
    // Names the event; the figures that can go with it have their own parameter names,
    // RATING_VALUE and MAX_RATING_VALUE.
    static constexpr std::string_view RATE = "af_rate";
    // Also the beginning of SEARCH_STRING's value, so compare whole strings and not prefixes.
    static constexpr std::string_view SEARCH = "af_search";
    // The constant is singular but the value is plural, af_spent_credits.
    static constexpr std::string_view SPENT_CREDIT = "af_spent_credits";
    static constexpr std::string_view ACHIEVEMENT_UNLOCKED = "af_achievement_unlocked";
    static constexpr std::string_view CONTENT_VIEW = "af_content_view";
    static constexpr std::string_view TRAVEL_BOOKING = "af_travel_booking";
    static constexpr std::string_view SHARE = "af_share";
    static constexpr std::string_view INVITE = "af_invite";
    static constexpr std::string_view LOGIN = "af_login";
    static constexpr std::string_view RE_ENGAGE = "af_re_engage";
    static constexpr std::string_view UPDATE = "af_update";
    static constexpr std::string_view OPENED_FROM_PUSH_NOTIFICATION = "af_opened_from_push_notification";
    static constexpr std::string_view LOCATION_CHANGED = "af_location_changed";
    static constexpr std::string_view LOCATION_COORDINATES = "af_location_coordinates";
    // Last of the event group, at index 22 of All; the parameters start at index 23 with LEVEL.
    // The grouping is by position only: both groups have the same type, so the compiler does not
    // notice an event name used as a parameter name.
    static constexpr std::string_view ORDER_ID = "af_order_id";

    // Parameters.
    static constexpr std::string_view LEVEL = "af_level";
    static constexpr std::string_view SCORE = "af_score";
    static constexpr std::string_view SUCCESS = "af_success";
    static constexpr std::string_view PRICE = "af_price";
    static constexpr std::string_view CONTENT_TYPE = "af_content_type";
    static constexpr std::string_view CONTENT_ID = "af_content_id";
    static constexpr std::string_view CONTENT_LIST = "af_content_list";
    static constexpr std::string_view CURRENCY = "af_currency";
    // Numbers travel as text, because Parameters holds pairs of strings: a quantity of one is sent
    // as "1".
    static constexpr std::string_view QUANTITY = "af_quantity";
    // Name and value are spelled differently, and only the value reaches the SDK. Renaming the
    // constant means changing its row in All too, where the name appears both as text and as the
    // value.
    static constexpr std::string_view REGSITRATION_METHOD = "af_registration_method";
    // Here too the value is not the lower-case form of the name: it ends in "available".
    static constexpr std::string_view PAYMENT_INFO_AVAILIBLE = "af_payment_info_available";
    static constexpr std::string_view MAX_RATING_VALUE = "af_max_rating_value";
    static constexpr std::string_view RATING_VALUE = "af_rating_value";
    static constexpr std::string_view SEARCH_STRING = "af_search_string";
    static constexpr std::string_view DATE_A = "af_date_a";
    static constexpr std::string_view DATE_B = "af_date_b";
    static constexpr std::string_view DESTINATION_A = "af_destination_a";
    static constexpr std::string_view DESTINATION_B = "af_destination_b";
    static constexpr std::string_view DESCRIPTION = "af_description";
    static constexpr std::string_view CLASS = "af_class";
    static constexpr std::string_view EVENT_START = "af_event_start";
    static constexpr std::string_view EVENT_END = "af_event_end";
    // Shortened in the value: af_lat, not af_latitude.
    static constexpr std::string_view LATITUDE = "af_lat";
    // Shortened like LATITUDE, to af_long.
    static constexpr std::string_view LONGTITUDE = "af_long";
    static constexpr std::string_view CUSTOMER_USER_ID = "af_customer_user_id";
    static constexpr std::string_view VALIDATED = "af_validated";
    static constexpr std::string_view REVENUE = "af_revenue";
    static constexpr std::string_view RECEIPT_ID = "af_receipt_id";
    // VxAppsflyerManager::LogEvent puts its single value under this name, so changing it renames
    // the parameter of every event sent that way.
    static constexpr std::string_view PARAM_1 = "af_param_1";
    static constexpr std::string_view PARAM_2 = "af_param_2";
    static constexpr std::string_view PARAM_3 = "af_param_3";
    static constexpr std::string_view PARAM_4 = "af_param_4";
    static constexpr std::string_view PARAM_5 = "af_param_5";
    static constexpr std::string_view PARAM_6 = "af_param_6";
    static constexpr std::string_view PARAM_7 = "af_param_7";
    static constexpr std::string_view PARAM_8 = "af_param_8";
    static constexpr std::string_view PARAM_9 = "af_param_9";
    // Comes after PARAM_9 here and in All, at index 60; sorting the values as text would put it
    // before af_param_2.
    static constexpr std::string_view PARAM_10 = "af_param_10";

    // Every constant in the order above: (constant name, value).
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 61> All = {{
        {"LEVEL_ACHIEVED", LEVEL_ACHIEVED},
        {"ADD_PAYMENT_INFO", ADD_PAYMENT_INFO},
        {"ADD_TO_CART", ADD_TO_CART},
        {"ADD_TO_WISH_LIST", ADD_TO_WISH_LIST},
        {"COMPLETE_REGISTRATION", COMPLETE_REGISTRATION},
        {"TUTORIAL_COMPLETION", TUTORIAL_COMPLETION},
        {"INITIATED_CHECKOUT", INITIATED_CHECKOUT},
        {"PURCHASE", PURCHASE},
        {"RATE", RATE},
        {"SEARCH", SEARCH},
        {"SPENT_CREDIT", SPENT_CREDIT},
        {"ACHIEVEMENT_UNLOCKED", ACHIEVEMENT_UNLOCKED},
        {"CONTENT_VIEW", CONTENT_VIEW},
        {"TRAVEL_BOOKING", TRAVEL_BOOKING},
        {"SHARE", SHARE},
        {"INVITE", INVITE},
        {"LOGIN", LOGIN},
        {"RE_ENGAGE", RE_ENGAGE},
        {"UPDATE", UPDATE},
        {"OPENED_FROM_PUSH_NOTIFICATION", OPENED_FROM_PUSH_NOTIFICATION},
        {"LOCATION_CHANGED", LOCATION_CHANGED},
        {"LOCATION_COORDINATES", LOCATION_COORDINATES},
        {"ORDER_ID", ORDER_ID},
        {"LEVEL", LEVEL},
        {"SCORE", SCORE},
        {"SUCCESS", SUCCESS},
        {"PRICE", PRICE},
        {"CONTENT_TYPE", CONTENT_TYPE},
        {"CONTENT_ID", CONTENT_ID},
        {"CONTENT_LIST", CONTENT_LIST},
        {"CURRENCY", CURRENCY},
        {"QUANTITY", QUANTITY},
        {"REGSITRATION_METHOD", REGSITRATION_METHOD},
        {"PAYMENT_INFO_AVAILIBLE", PAYMENT_INFO_AVAILIBLE},
        {"MAX_RATING_VALUE", MAX_RATING_VALUE},
        {"RATING_VALUE", RATING_VALUE},
        {"SEARCH_STRING", SEARCH_STRING},
        {"DATE_A", DATE_A},
        {"DATE_B", DATE_B},
        {"DESTINATION_A", DESTINATION_A},
        {"DESTINATION_B", DESTINATION_B},
        {"DESCRIPTION", DESCRIPTION},
        {"CLASS", CLASS},
        {"EVENT_START", EVENT_START},
        {"EVENT_END", EVENT_END},
        {"LATITUDE", LATITUDE},
        {"LONGTITUDE", LONGTITUDE},
        {"CUSTOMER_USER_ID", CUSTOMER_USER_ID},
        {"VALIDATED", VALIDATED},
        {"REVENUE", REVENUE},
        {"RECEIPT_ID", RECEIPT_ID},
        {"PARAM_1", PARAM_1},
        {"PARAM_2", PARAM_2},
        {"PARAM_3", PARAM_3},
        {"PARAM_4", PARAM_4},
        {"PARAM_5", PARAM_5},
        {"PARAM_6", PARAM_6},
        {"PARAM_7", PARAM_7},
        {"PARAM_8", PARAM_8},
        {"PARAM_9", PARAM_9},
        {"PARAM_10", PARAM_10},
    }};
};
