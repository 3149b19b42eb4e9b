# SPDX-License-Identifier: GPL-3.0-or-later
# The running program as a screen reader sees it over AT-SPI (the program, its window manager and the
# accessibility bus are started by screen-reader.sh): the LCD is focused static text whose text is the
# LCD reader's rows, the keys are focusable buttons named in the instrument's language, a key pressed through
# its action changes the screen, and each settled screen is told once, as text replaced and as a
# notification of the rows it changed (all of them on a screen of another length).
#   screen-reader.py LANGUAGE VAREK_SIM MEMORY_DIR
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

language, sim, memory = sys.argv[1:4]
english = language == 'en'
LCD_NAME = "The instrument's screen" if english else 'Экран прибора'
KEY_NAMES = (['Less / up the list', 'More / down the list', 'Enter / leave'] if english else
             ['Меньше / вверх по списку', 'Больше / вниз по списку', 'Ввод / выход'])
# A click of each key, in the simulator's key script: "-", "+" and F.
KEY_TOKENS = ['L', 'R', 'F']
failures = []


def fail(message):
    print(f'{language}: {message}', file=sys.stderr)
    failures.append(message)


def pump(seconds):
    """Lets AT-SPI's events in for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def find(root, test, depth=0):
    if test(root):
        return root
    if depth > 8:
        return None
    for child in root:
        if child is not None:
            found = find(child, test, depth + 1)
            if found is not None:
                return found
    return None


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def expected_rows(script):
    """What the LCD reader reads on the simulator after the same clicks, as the screen reader gets it:
    the text rows without the graphics, the status line's readings named."""
    shown = subprocess.run([sim, '--dir', memory, '--keys', script or 'tick', '--text'], check=True,
                           capture_output=True, text=True).stdout.splitlines()
    rows = [row.strip() for row in shown if row.replace('▒', '').strip()]
    status = re.fullmatch(r'L= ([\d.]+)[мm] [DR]=([\d.]+)[мm]', rows[-1]) if rows else None
    if status:  # a trace: its sentence varies with the line; the readings come first
        distance, span = status.groups()
        return [f'distance {distance} m, range {span} m' if english else
                f'расстояние {distance} м, диапазон {span} м']
    return rows


def app_and_lcd():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(300):
        for app in desktop:
            if app is not None and app.name == 'VirtualVarek':
                lcd = find(app, lambda a: a.getRoleName() == 'label' and a.name == LCD_NAME)
                if lcd is not None and text_of(lcd):
                    return app, lcd
        time.sleep(0.1)
    return None, None


app, lcd = app_and_lcd()
if lcd is None:
    print(f'{language}: no LCD named "{LCD_NAME}" with text in the accessibility tree', file=sys.stderr)
    sys.exit(1)

# The window is active (screen-reader.sh made it so): its focus, which a screen reader follows, is on
# the LCD.
states = lcd.getState()
if not (states.contains(pyatspi.STATE_FOCUSED) and states.contains(pyatspi.STATE_READ_ONLY)):
    fail(f'the LCD is not focused read-only text: {[state.value_nick for state in states.getStates()]}')
keys = [find(app, lambda a, name=name: a.getRoleName() == 'push button' and a.name == name) for name in KEY_NAMES]
for name, key in zip(KEY_NAMES, keys):
    if key is None:
        fail(f'no button "{name}"')
    elif [key.queryAction().getName(i) for i in range(key.queryAction().nActions)] != ['Press']:
        fail(f'"{name}" cannot be pressed')
    elif not key.getState().contains(pyatspi.STATE_FOCUSABLE):
        fail(f'"{name}" cannot take the focus')
news = find(lcd, lambda a: a.getRoleName() == 'notification')
if news is None:
    fail('the LCD tells no notification')
if failures:
    sys.exit(1)

changes, told = [], []


def heard(event):
    if event.source == lcd and event.type.startswith('object:text-changed:insert'):
        changes.append(event.any_data)
    elif event.source == news and event.type.startswith('object:state-changed:showing') and event.detail1:
        told.append(event.source.name)


pyatspi.Registry.registerEventListener(heard, 'object:text-changed:insert', 'object:state-changed:showing')
pump(1.0)

rows = text_of(lcd).split('\n')
if rows[:1] != expected_rows(''):
    fail(f'at the start the LCD reads {rows}, the simulator {expected_rows("")}')

# "+" on the trace, then into the menu and along it, back by "−", out of the menu and into it again.
def changed_rows(before, now):
    was, rows = before.split('\n'), now.split('\n')
    if len(was) != len(rows):
        return now
    return '\n'.join(row for row, old in zip(rows, was) if row != old)


script = []
for key in [1, 2, 1, 1, 0, 2, 2]:
    before = text_of(lcd)
    script.append(KEY_TOKENS[key])
    changes.clear()
    told.clear()
    keys[key].queryAction().doAction(0)
    for _ in range(100):
        pump(0.1)
        if changes and told:
            break
    pump(1.0)  # nothing more is told about the same screen
    where = ' '.join(script)
    rows = text_of(lcd).split('\n')
    want = expected_rows(where)
    if rows[:len(want)] != want or (len(want) > 1 and rows != want):
        fail(f'after {where} the LCD reads {rows}, the simulator {want}')
    if changes != [text_of(lcd)]:
        fail(f'after {where} the text was replaced {len(changes)} times: {changes}')
    if told != [changed_rows(before, text_of(lcd))]:
        fail(f'after {where} the notification told {told}, not the rows that changed')

print(f'{language}: the LCD, the keys and {len(script)} presses as a screen reader has them')
sys.exit(1 if failures else 0)
