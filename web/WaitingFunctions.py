# SPDX-License-Identifier: GPL-3.0-or-later
"""The functions of the page's core that may be on the stack while the instrument waits.

Asyncify unwinds and rewinds every function between the page's call and a waiting import. Left to
itself it takes any indirect call for one that may wait, and so instruments nearly the whole program,
doubling its code. This reads the core linked without Asyncify (names kept) and follows its calls
instead: direct calls as they are, an indirect call to every function of the table with its type, but
not from or to the C, C++ and TOML libraries' own functions (formatting, stream, locale and parser
virtuals never call back into the instrument). What reaches a waiting import is written, comma-separated, for Asyncify's only
list.
  python3 WaitingFunctions.py WASM_DIS PROBE.wasm OUT IMPORT...
"""
import collections
import re
import subprocess
import sys

wasm_dis, probe, out, imports = sys.argv[1], sys.argv[2], sys.argv[3], set(sys.argv[4:])
text = subprocess.run([wasm_dis, probe], check=True, capture_output=True, text=True).stdout


def unescaped(name):
    return re.sub(r'\\([0-9a-f]{2})', lambda m: chr(int(m.group(1), 16)), name)


def signature(rest):
    params = re.findall(r'\(param (?:\$\S+ )?([^)]*)\)', rest)
    results = re.findall(r'\(result ([^)]*)\)', rest)
    return ' '.join(params) + '->' + ' '.join(results)


types, kinds, table = {}, {}, []
calls, indirect = collections.defaultdict(set), collections.defaultdict(set)
waiting = set()
current = None
for line in text.split('\n'):
    if line.startswith(' (type '):
        found = re.match(r' \(type (\$\S+) \(func(.*)$', line)
        types[found.group(1)] = signature(found.group(2))
    elif line.startswith(' (import '):
        found = re.match(r' \(import "[^"]*" "[^"]*" \(func \$([^\s)]+)', line)
        if found and found.group(1) in imports:
            waiting.add('$' + found.group(1))
    elif line.startswith(' (elem '):
        table = re.findall(r'\$[^\s)]+', line)
    elif line.startswith(' (func '):
        found = re.match(r' \(func (\$[^\s)]+)(.*)$', line)
        current = found.group(1)
        kinds[current] = signature(found.group(2))
    elif current:
        calls[current].update(re.findall(r'\(call (\$[^\s)]+)', line))
        indirect[current].update(types[t] for t in re.findall(r'\(call_indirect \(type (\$[^\s)]+)\)', line))


def qualified(name):
    return unescaped(name).split('(')[0]


# The C and C++ libraries' functions and TOML's: not the page's own (web_*) nor the instrument's.
def library(name):
    own = qualified(name)
    if '::' not in own:
        return not own.startswith('web_')
    return re.search(r'std::|toml::|__cxxabiv1', own) is not None and 'varek::' not in own


# The libraries call back into the instrument only through their own templates made for its types (a
# std::function's target, a shared pointer's deleter), never a plain function of the instrument.
def called_back(name):
    return 'std::' in qualified(name)


callers, indirect_callers = collections.defaultdict(set), collections.defaultdict(set)
for function, callees in calls.items():
    for callee in callees:
        callers[callee].add(function)
for function, kinds_called in indirect.items():
    for kind in kinds_called:
        indirect_callers[kind].add(function)
in_table = {name for name in table if name in kinds and not library(name)}

reached, pending = set(), list(waiting)
while pending:
    function = pending.pop()
    if function in reached:
        continue
    reached.add(function)
    pending.extend(callers[function])
    if function in in_table:
        pending.extend(caller for caller in indirect_callers[kinds[function]]
                       if not library(caller) or called_back(function))
reached -= waiting

names = {unescaped(name[1:]) for name in reached}
if len(waiting) != len(imports) or 'web_start' not in names:
    sys.exit(f'{probe}: the waiting imports or web_start not found; is it the page\'s core, linked with names?')


# Asyncify's list joins its comma-separated pieces until their brackets balance, so a name with an
# operator's lone < or > is given as a pattern with those (and its commas) left open.
def entry(name):
    if any(name.count(a) != name.count(b) for a, b in ('()', '<>', '[]', '{}')):
        return re.sub(r'[<>,]', '*', name)
    return name


with open(out, 'w', encoding='utf-8') as file:
    file.write(','.join(sorted(entry(name) for name in names)))
