#!/usr/bin/env python3
"""Writes the seed corpora and the dictionary of the fuzz targets (run from the repo root)."""
import os
import random

random.seed(7)


def rec(a, b, c, end=b'\r'):
    def field(s, w):
        raw = s.encode('cp1252') if isinstance(s, str) else s
        return raw[:w].ljust(w, b' ')
    return field(a, 35) + field(b, 20) + field(c, 20) + end


d = 'fuzz/corpus/fuzz_calcfile'
os.makedirs(d, exist_ok=True)
seeds = {
    'worked_example': rec('Lunch', '12.5', ' + ') + rec('', '7.25', '') + rec('', ' = ', ' 19.75'),
    'empty': b'',
    'short_piece': b'x' * 75,
    'two_and_ten': rec('a', '1.', ' + ') + rec('', '2.', '') + b'z' * 10,
    'equals_bare': rec('', '=', '8'),
    'divide_by_zero': rec('', '5.', ' / ') + rec('', '0.', '') + rec('', ' = ', ' 5 '),
    'long_numbers': rec('', '-8.64197523086419E15', ' + ') + rec('', '1.', '') + rec('', ' = ', '8.64197523086419E+15'),
    'comma_numbers': rec('', '2,5', ' / ') + rec('', '0,5', '') + rec('', ' = ', ' 5 '),
    'high_bytes': rec(bytes(range(0x80, 0xA3)), '1.', '') + rec('', ' = ', ' 1 '),
    'control_bytes': rec(bytes(range(0, 35)), '1\r2', '\t+\n'),
    'no_line_end': rec('a', '3.', ' X ', b'\n') + rec('', '4.', '', b'\x00') + rec('', ' = ', ' 12 '),
    'exponents': rec('', '1E+300', ' X ') + rec('', '1E+300', '') + rec('', ' = ', ' 1E+300 '),
    'tiny': rec('', '1E-300', ' / ') + rec('', '1E+300', '') + rec('', ' = ', ' 0 '),
    'operators_only': rec('', ' + ', ' + ') + rec('', ' - ', ' - '),
    'garbage_numbers': rec('', '1.2.3.4', ' + ') + rec('', 'abc', '') + rec('', ' = ', 'x'),
    'spaces': rec('   ', '   ', '   '),
    'code_page': rec(b'Caf\xe9 \x80 \x93ok\x94', '1.', ' + ') + rec('', '2.', '') + rec('', ' = ', ' 3 '),
    'many_calcs': b''.join(rec('d%d' % i, '%d.' % i, [' + ', ' - ', ' X ', ' / ', ''][i % 5])
                           + (rec('', ' = ', ' %d ' % i) if i % 5 == 4 else b'') for i in range(40)),
    'negative_signs': rec('', ' - 5.', ' - ') + rec('', '-3.', '') + rec('', ' = ', ' -2 '),
    'max_digits': rec('', '99999999999999999999', ' X ') + rec('', '99999999999999999999', '') + rec('', ' = ', '1E+40'),
}
for name, data in seeds.items():
    open(os.path.join(d, name), 'wb').write(data)
for i in range(12):
    n = random.choice([76, 152, 228, 380, 500])
    open(os.path.join(d, 'random_%02d' % i), 'wb').write(
        bytes(random.choice(b' 0123456789.+-X/=E\rabc,\x80\xff') for _ in range(n)))
open('fuzz/calcfile.dict', 'w').write('\n'.join(
    ['" + "', '" - "', '" X "', '" / "', '" = "', '"="', '"E+15"', '"E-05"', '"\\x0d"', '"."', '","', '"-"',
     '"1234567890123456"']) + '\n')

# Session bytes: the first picks the locale; then an action a byte (its value
# modulo 32): 0-15 the keys "0123456789.+-*/=", 16-19 Backspace, Escape, ",",
# "x", 20 C, 21 a description, 22 a click, 23 Edit, 24 Delete, 25 Clear Table,
# 26 Search, 27 New, 28 Open, 29 Save, 30 Save As, 31 the point key; the
# desktop's answers follow the action that asks.
d = 'fuzz/corpus/fuzz_session'
os.makedirs(d, exist_ok=True)
K = {c: i for i, c in enumerate('0123456789.+-*/=')}


def keys(s):
    return bytes(K[c] for c in s)


sessions = {
    'type_5_plus_3': b'\x00' + keys('5+3='),
    'save_a': b'\x00' + keys('12.5+7.25=') + bytes([29, 1]),
    'save_open': b'\x00' + keys('5+3=') + bytes([29, 1, 27, 1, 28, 1]),
    'save_as_b': b'\x01' + keys('1/7=') + bytes([30, 2]),
    'save_as_folder': b'\x00' + keys('9*9=') + bytes([30, 3]),
    'save_missing_dir': b'\x00' + keys('2-5=') + bytes([30, 4]),
    'open_txt': b'\x00' + bytes([28, 5]),
    'edit_row': b'\x00' + keys('5+3=') + bytes([22, 0, 1, 23, 1, 5, 1, 3, 0, 1, 1, 1, 2, 1]),
    'delete_yes': b'\x00' + keys('5+3=2*4=') + bytes([22, 1, 0, 24, 1]),
    'delete_no': b'\x00' + keys('5+3=') + bytes([22, 1, 0, 24, 0]),
    'clear_save_no': b'\x00' + keys('5+3=') + bytes([25, 0]),
    'clear_save_yes': b'\x00' + keys('5+3=') + bytes([25, 1, 1]),
    'search_found': b'\x00' + bytes([21, 4]) + b'rent' + keys('5+3=') + bytes([26, 1, 1, 114, 1, 1, 1]),
    'search_missing': b'\x00' + keys('5+3=') + bytes([26, 1, 2, 122, 122]),
    'long_number': b'\x00' + keys('0-1234567890123456*7=+1=') + bytes([29, 1, 28, 0, 1]),
    'comma_locale': b'\x01' + keys('1') + bytes([18]) + keys('25+1=') + bytes([29, 2]),
    'divide_zero': b'\x00' + keys('5/0=') + bytes([23]),
    'backspace_escape': b'\x00' + keys('123') + bytes([16]) + keys('4') + bytes([17, 20]) + keys('='),
    'description_euro': b'\x00' + bytes([21, 5, 0xf0, 0xf1, 65, 66, 67]) + keys('7+') + bytes([29, 1]),
    'new_after_change': b'\x00' + keys('7+8=') + bytes([27, 1, 1]),
    'point_in_row': b'\x00' + keys('5+3=') + bytes([22, 1, 1, 31, 29, 2]),
    'edit_result_row': b'\x00' + keys('5+3=') + bytes([22, 2, 1, 23, 0, 0, 1]),
}
for name, data in sessions.items():
    open(os.path.join(d, name), 'wb').write(data)
for i in range(12):
    open(os.path.join(d, 'random_%02d' % i), 'wb').write(
        bytes(random.randrange(256) for _ in range(random.choice([20, 60, 120]))))
