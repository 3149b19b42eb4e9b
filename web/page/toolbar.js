// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar above (on a phone: under) the instrument, in the panel's style: one place where a feature
// adds its command. A command is a button, a choice (a select) or a button that shows and hides a
// section below the instrument. After every command the focus goes back to the instrument, so the
// arrow keys press its keys again.
'use strict';

const toolbar = {
  element: () => document.getElementById('toolbar'),

  // A button: `label` and `tip` name texts of TEXTS; `action` may return a promise.
  addButton({ id, label, tip, action }) {
    const button = document.createElement('button');
    button.id = id;
    button.className = 'tool';
    button.dataset.text = label;
    if (tip) button.dataset.tip = tip;
    button.disabled = true;  // until the instrument runs
    button.addEventListener('click', async () => {
      await action();
      focusInstrument();
    });
    toolbar.element().append(button);
    return button;
  },

  // A labelled choice; `change(value)` is called with the option chosen.
  addChoice({ id, label, change }) {
    const wrap = document.createElement('label');
    wrap.className = 'tool choice';
    const name = document.createElement('span');
    name.dataset.text = label;
    const select = document.createElement('select');
    select.id = id;
    select.disabled = true;
    select.addEventListener('change', async () => {
      await change(select.value);
      focusInstrument();
    });
    wrap.append(name, select);
    toolbar.element().append(wrap);
    return select;
  },

  // A button that shows the section `sectionId` (calling `open` first) or hides it again.
  addSection({ id, label, tip, sectionId, open }) {
    const section = document.getElementById(sectionId);
    const button = toolbar.addButton({
      id, label, tip,
      action: async () => {
        if (section.hidden) await open();
        else section.hidden = true;
      },
    });
    button.setAttribute('aria-controls', sectionId);
    new MutationObserver(() => button.setAttribute('aria-pressed', String(!section.hidden)))
      .observe(section, { attributes: true, attributeFilter: ['hidden'] });
    button.setAttribute('aria-pressed', 'false');
    return button;
  },

  enable() {
    for (const control of toolbar.element().querySelectorAll('button, select')) control.disabled = false;
  },
};

function focusInstrument() {
  document.getElementById('panel').focus({ preventScroll: true });
}
