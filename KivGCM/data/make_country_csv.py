#!/usr/bin/python3
"""Builds KivGCMCountryUpdateTable.csv, the country data the programs ship.

Rows: the ISO 3166-1 list in the edition of 2003 (239 countries and territories): today's
list from Debian's iso-codes, less the twelve codes added since (AX, BL, BQ, CW, GG, IM, JE,
ME, MF, RS, SS, SX), plus the two withdrawn since (AN Netherlands Antilles, CS Serbia and
Montenegro) from its ISO 3166-3 list. CountryID is the numeric code, Code the alpha-3 code,
Description the English short name. PhoneCountryCode is the E.164 calling code from Debian's
python3-phonenumbers, with the codes it does not list given below.

Usage: make_country_csv.py [OUTPUT]   (needs the packages iso-codes and python3-phonenumbers)
"""
import json
import os
import sys

from phonenumbers.data import _COUNTRY_CODE_TO_REGION_CODE

ISO_DIR = '/usr/share/iso-codes/json'
ADDED_SINCE_2003 = {'AX', 'BL', 'BQ', 'CW', 'GG', 'IM', 'JE', 'ME', 'MF', 'RS', 'SS', 'SX'}
WITHDRAWN_SINCE_2003 = {'AN': 'ANT', 'CS': 'SCG'}

# Calling codes of territories the phone-number data does not list.
PHONE_CODES = {'AN': 599, 'AQ': 672, 'BV': 47, 'CS': 381, 'GS': 500, 'HM': 672, 'PN': 64, 'TF': 262, 'UM': 1}

DESCRIPTIONS = {'US': 'United States of America'}

ALT_NAMES = {
    'BO': 'Bolivia', 'CZ': 'Czech Republic', 'IR': 'Iran', 'KP': 'North Korea', 'KR': 'South Korea', 'LA': 'Laos',
    'MD': 'Moldova', 'RU': 'Russia', 'SY': 'Syria', 'SZ': 'Swaziland', 'TR': 'Turkey', 'TW': 'Taiwan',
    'TZ': 'Tanzania', 'US': 'USA (United States)', 'VE': 'Venezuela', 'VN': 'Vietnam',
}

# Areas that group countries into regions.
AOA = {
    'ACC': 'AG AI BB BM BS DM GD JM KN KY LC MS TC TT VC VG VI',
    'AEC': 'CN HK JP KP KR MN MO TW',
    'ASO': 'BD BT IN IO KG KZ LK MV NP PK TJ TM UZ',
    'AUS': 'AU CC CX HM NF',
    'EEO': 'AL AM AZ BA BG BY CS CZ EE GE HR HU LT LV MD MK PL RO RU SI SK UA',
    'EWO': 'AD AT BE CH CY DE DK ES FI FO FR GB GI GL GR IE IS IT LI LU MC MT NL NO PT SE SJ SM VA',
    'FEO': 'BN ID KH LA MM MY PH SG TH TL VN',
    'FFC': 'BF BI BJ CD CF CG CI CM DJ DZ EH GA GN GQ KM MA MG ML MR NE RE RW SC SN TD TF TG TN YT',
    'FWO': 'AO BW CV ER ET GH GM GW KE LR LS MU MW MZ NA NG SH SL SO ST SZ TZ UG ZA ZM ZW',
    'LAC': 'AN AR AW BO BR BV BZ CL CO CR CU DO EC FK GF GP GS GT GY HN HT MQ MX NI PA PE PR PY SR SV UY VE',
    'MEO': 'AE AF BH EG IL IQ IR JO KW LB LY OM PS QA SA SD SY TR YE',
    'NEZ': 'CK NU NZ PN TK',
    'SOP': 'AS FJ FM GU KI MH MP NC NR PF PG PW SB TO TV VU WF WS',
    'UNK': 'AQ CA PM UM US',
}

# "y" joins two names in Latin America and where Spanish is spoken; "and" elsewhere.
Y_AND_WORD = set(AOA['LAC'].split()) | {'ES', 'GQ', 'EH'}

GREETING_DEFAULT = """[ Missing_a_FirstName ] (((SpouseTitle <> '') and (SpouseGivenName = '')) or (GivenName = '')):
Title and SpouseTitle + ' ' + FamilyName;

[ Default ]
GivenName and SpouseGivenName;"""

# Family name and title: East Asia.
GREETING_FAMILY_NAME = """[ Default ]
Title and SpouseTitle + ' ' + FamilyName;"""

# Title and family name, each spouse's own: continental Europe.
GREETING_FORMAL = """[ Different_Last_Name ] ((SpouseFamilyName <> '') and (SpouseFamilyName <> FamilyName)):
(Title + ' ' + FamilyName) and (SpouseTitle + ' ' + SpouseFamilyName);

[ Default ]
Title and SpouseTitle + ' ' + FamilyName;"""

GREETINGS = [
    (GREETING_FAMILY_NAME, 'CN HK JP KP KR MO TW VN'),
    (GREETING_FORMAL, 'AD AT BE BG BY CH CZ DE EE ES FR GR HR HU IT LI LT LU LV MC NL PL PT RO RU SI SK SM UA VA'),
]

DIFFERENT_LAST_NAME = "[ Different_Last_Name ] ((SpouseFamilyName <> '') and (SpouseFamilyName <> FamilyName)):\n"

FULL_NAME_DEFAULT = DIFFERENT_LAST_NAME + """(Title + ' ' + GivenName + ' ' + MiddleName + ' ' + FamilyName + ' ' + Suffix) and (SpouseTitle + ' ' + SpouseGivenName + ' ' + SpouseMiddleName + ' ' + SpouseFamilyName);

[ Missing_Spouse_Title ] ((SpouseGivenName <> '') and (SpouseTitle = '')):
(GivenName + ' ' + MiddleName) and (SpouseGivenName + ' ' + SpouseMiddleName) + ' ' + FamilyName;

[ Default ]
Title and SpouseTitle + ' ' + GivenName + ' ' + MiddleName + ' ' + FamilyName + ' ' + Suffix;"""

FULL_NAMES = [
    # Family name first: China, Korea, Viet Nam.
    (DIFFERENT_LAST_NAME + """(Title + ' ' + FamilyName + ' ' + GivenName) and (SpouseTitle + ' ' + SpouseFamilyName + ' ' + SpouseGivenName);

[ Default ]
Title and SpouseTitle + ' ' + FamilyName + ' ' + (GivenName and SpouseGivenName);""", 'CN HK KP KR MO TW VN'),
    # Family name first, title last: Japan.
    (DIFFERENT_LAST_NAME + """(FamilyName + ' ' + GivenName + ' ' + Title) and (SpouseFamilyName + ' ' + SpouseGivenName + ' ' + SpouseTitle);

[ Default ]
FamilyName + ' ' + (GivenName and SpouseGivenName) + ' ' + (Title and SpouseTitle);""", 'JP'),
    # Family name first, middle name kept: Hungary.
    (DIFFERENT_LAST_NAME + """(Title + ' ' + FamilyName + ' ' + GivenName + ' ' + MiddleName) and (SpouseTitle + ' ' + SpouseFamilyName + ' ' + SpouseGivenName + ' ' + SpouseMiddleName);

[ Default ]
Title and SpouseTitle + ' ' + FamilyName + ' ' + (GivenName and SpouseGivenName);""", 'HU'),
    # Two family names, no suffix: Spanish and Portuguese naming.
    (DIFFERENT_LAST_NAME + """(Title + ' ' + GivenName + ' ' + MiddleName + ' ' + FamilyName) and (SpouseTitle + ' ' + SpouseGivenName + ' ' + SpouseMiddleName + ' ' + SpouseFamilyName);

[ Default ]
Title and SpouseTitle + ' ' + GivenName + ' ' + MiddleName + ' ' + FamilyName;""",
     'AO AR BO BR CL CO CR CU CV DO EC EH ES GQ GT HN MX MZ NI PA PE PR PT PY SV UY VE'),
    # No titles: the Nordic countries.
    (DIFFERENT_LAST_NAME + """(GivenName + ' ' + MiddleName + ' ' + FamilyName) and (SpouseGivenName + ' ' + SpouseMiddleName + ' ' + SpouseFamilyName);

[ Default ]
(GivenName + ' ' + MiddleName) and (SpouseGivenName + ' ' + SpouseMiddleName) + ' ' + FamilyName;""", 'DK FI FO GL IS NO SE SJ'),
    # Titles and given names, no middle name or suffix: German-speaking countries.
    (DIFFERENT_LAST_NAME + """(Title + ' ' + GivenName + ' ' + FamilyName) and (SpouseTitle + ' ' + SpouseGivenName + ' ' + SpouseFamilyName);

[ Default ]
Title and SpouseTitle + ' ' + (GivenName and SpouseGivenName) + ' ' + FamilyName;""", 'AT CH DE LI LU'),
]

ADDRESS_DEFAULT = """[ If_No_City_Or_StateProvince ] (City = '') or (StateProvince = '') :
FullName + CRLF + StreetAddress + CRLF + City + StateProvince + '  ' + PostalCode + CRLF + Country;

[ Default ]
FullName + CRLF + StreetAddress + CRLF + City + ', ' + StateProvince + '  ' + PostalCode + CRLF + Country;"""


def default_section(expression):
    return '[ Default ]\n' + expression + ';'


ADDRESSES = [
    (ADDRESS_DEFAULT.replace('CRLF + Country;', 'CRLF + COUNTRY;'), 'US'),
    (default_section("FullName + CRLF + StreetAddress + CRLF + CRLF + PostalCode + ' ' + City + ' ' + StateProvince + CRLF + Country"), 'DE'),
    (default_section("Country + CRLF + PostalCode + CRLF + StateProvince + ' ' + City + CRLF + StreetAddress + CRLF + FullName"), 'JP'),
    (default_section("FullName + CRLF + StreetAddress + CRLF + PostalCode + ' ' + City + CRLF + StateProvince + CRLF + Country"), 'MX'),
    ("""[ WithStateProvince ] StateProvince <> '':
FullName + CRLF + StreetAddress + CRLF + PostalCode + ' ' + City + '/' + StateProvince + CRLF + Country;

""" + default_section("FullName + CRLF + StreetAddress + CRLF + PostalCode + ' ' + City + CRLF + Country"), 'CH LI'),
    (default_section("FullName + CRLF + StreetAddress + CRLF + PostalCode + ' ' + City + ' ' + StateProvince + CRLF + Country"),
     'AD AT BA BE BG CS CZ EE GR HR LT LU LV MK PL PT RO SI SK TR UA'),
    (default_section("Country + CRLF + PostalCode + ' ' + StateProvince + ' ' + City + CRLF + StreetAddress + CRLF + FullName"), 'CN'),
    (default_section("Country + CRLF + StateProvince + ' ' + City + CRLF + StreetAddress + CRLF + PostalCode + CRLF + FullName"), 'KP KR'),
    (default_section("COUNTRY + CRLF + PostalCode + CRLF + StateProvince + CRLF + City + CRLF + StreetAddress + CRLF + FullName"), 'RU'),
    (default_section("FullName + CRLF + StreetAddress + CRLF + CITY + CRLF + StateProvince + CRLF + POSTALCODE + CRLF + Country"), 'FK GB GI IE SH'),
    (default_section("FullName + CRLF + StreetAddress + CRLF + CITY + ' ' + STATEPROVINCE + '  ' + POSTALCODE + CRLF + Country"), 'AU CA'),
    ("""[ If_No_StateProvince ] StateProvince = '':
FullName + CRLF + StreetAddress + CRLF + City + CRLF + PostalCode + CRLF + Country;

""" + default_section("FullName + CRLF + StreetAddress + CRLF + City + ' - ' + StateProvince + CRLF + PostalCode + CRLF + Country"), 'BR'),
    (default_section("FullName + CRLF + StreetAddress + CRLF + PostalCode + '  ' + CITY + CRLF + StateProvince + CRLF + Country"), 'NL'),
    (default_section("FullName + CRLF + StreetAddress + CRLF + StateProvince + CRLF + PostalCode + ' ' + CITY + CRLF + Country"),
     'FR GF GP MC MQ NC PF PM RE TF WF YT'),
    (default_section("FullName + CRLF + StreetAddress + CRLF + PostalCode + ' ' + City + ' ' + STATEPROVINCE + CRLF + Country"), 'IT SM VA'),
    ("""[ With_Province ] (StateProvince <> '') and (StateProvince <> City):
FullName + CRLF + StreetAddress + CRLF + PostalCode + ' ' + City + ' (' + StateProvince + ')' + CRLF + Country;

""" + default_section("FullName + CRLF + StreetAddress + CRLF + PostalCode + ' ' + City + CRLF + Country"), 'ES'),
    (default_section("FullName + CRLF + StreetAddress + CRLF + PostalCode + ' ' + CITY + CRLF + StateProvince + CRLF + COUNTRY"),
     'DK FI FO GL IS NO SE SJ'),
]

HEADER = ['CountryID', 'Description', 'AltName', 'Code', 'ISO3166Alpha2Code', 'AOA', 'PhoneCountryCode', 'AndWord',
          'GreetingFormat', 'FullNameFormat', 'AddressFormat']


def load_countries():
    with open(os.path.join(ISO_DIR, 'iso_3166-1.json'), encoding='utf-8') as f:
        current = json.load(f)['3166-1']
    with open(os.path.join(ISO_DIR, 'iso_3166-3.json'), encoding='utf-8') as f:
        withdrawn = json.load(f)['3166-3']
    rows = [dict(alpha_2=e['alpha_2'], alpha_3=e['alpha_3'], numeric=int(e['numeric']), name=e['name'])
            for e in current if e['alpha_2'] not in ADDED_SINCE_2003]
    for e in withdrawn:
        if WITHDRAWN_SINCE_2003.get(e['alpha_2']) == e['alpha_3']:
            rows.append(dict(alpha_2=e['alpha_2'], alpha_3=e['alpha_3'], numeric=int(e['numeric']), name=e['name']))
    rows.sort(key=lambda r: r['numeric'])
    return rows


def phone_codes():
    codes = {}
    for code, regions in sorted(_COUNTRY_CODE_TO_REGION_CODE.items()):
        for region in regions:
            codes.setdefault(region, code)
    codes.update(PHONE_CODES)
    return codes


def assignments(table, codes):
    """Country code -> value from a list of (value, "codes ..."); each code at most once."""
    result = {}
    for value, members in table:
        for code in members.split():
            assert code in codes, code
            assert code not in result, code
            result[code] = value
    return result


def csv_field(value, always_quote=False):
    text = str(value)
    if always_quote or any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                 'KivGCMCountryUpdateTable.csv')
    countries = load_countries()
    codes = {c['alpha_2'] for c in countries}
    calling = phone_codes()
    aoa = assignments([(area, members) for area, members in AOA.items()], codes)
    greetings = assignments(GREETINGS, codes)
    full_names = assignments(FULL_NAMES, codes)
    addresses = assignments(ADDRESSES, codes)
    assert set(aoa) == codes, sorted(codes - set(aoa))

    lines = [','.join(HEADER)]
    for c in countries:
        a2 = c['alpha_2']
        formats = [greetings.get(a2, GREETING_DEFAULT), full_names.get(a2, FULL_NAME_DEFAULT),
                   addresses.get(a2, ADDRESS_DEFAULT)]
        fields = [csv_field(c['numeric']), csv_field(DESCRIPTIONS.get(a2, c['name'])), csv_field(ALT_NAMES.get(a2, '')),
                  csv_field(c['alpha_3']), csv_field(a2), csv_field(aoa[a2]), csv_field(calling[a2]),
                  csv_field('y' if a2 in Y_AND_WORD else 'and')]
        fields += [csv_field(f.replace('\n', '\r\n'), always_quote=True) for f in formats]
        lines.append(','.join(fields))

    with open(output, 'wb') as f:
        f.write(('\r\n'.join(lines) + '\r\n').encode('cp1252'))

    summary = {
        'rows': len(countries),
        'alt names': sum(1 for c in countries if c['alpha_2'] in ALT_NAMES),
        'y': sum(1 for c in countries if c['alpha_2'] in Y_AND_WORD),
        'greeting formats': len({greetings.get(c['alpha_2'], GREETING_DEFAULT) for c in countries}),
        'full-name formats': len({full_names.get(c['alpha_2'], FULL_NAME_DEFAULT) for c in countries}),
        'address formats': len({addresses.get(c['alpha_2'], ADDRESS_DEFAULT) for c in countries}),
        'default greeting rows': sum(1 for c in countries if c['alpha_2'] not in greetings),
        'default full-name rows': sum(1 for c in countries if c['alpha_2'] not in full_names),
        'default address rows': sum(1 for c in countries if c['alpha_2'] not in addresses),
    }
    print(output, summary)


if __name__ == '__main__':
    main()
