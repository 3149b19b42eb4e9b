// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a learning platform's lesson (a SCORM 1.2 package that varek-sim --scorm-package makes):
// opened with ?scorm, it finds the platform's API in a frame above, takes the learner's name from
// it, and reports the score, the lesson's status and each question's last answer as an interaction.
'use strict';

const scorm = {
  api: null,
  interactions: new Map(),  // id -> [index, what was written], so an answer again rewrites its own
};

function findScormApi() {
  if (!new URLSearchParams(location.search).has('scorm')) return null;
  let frame = window;
  for (let depth = 0; frame && depth < 10; ++depth) {
    try {
      if (frame.API) return frame.API;
    } catch { /* a frame of another site: the platform's API is never there */ }
    if (frame.parent === frame) break;
    frame = frame.parent;
  }
  try { return (window.opener && window.opener.API) || null; } catch { return null; }
}

function scormStart() {
  const api = findScormApi();
  if (!api || String(api.LMSInitialize('')) !== 'true') return;
  scorm.api = api;
  const name = api.LMSGetValue('cmi.core.student_name');
  if (name) {
    const learner = $('practice-learner');
    learner.value = name;
    learner.readOnly = true;  // the platform knows who this is
  }
  if (api.LMSGetValue('cmi.core.lesson_status') === 'not attempted') api.LMSSetValue('cmi.core.lesson_status', 'incomplete');
  api.LMSCommit('');
  window.addEventListener('pagehide', scormFinish);
}

function scormReport() {
  const api = scorm.api;
  if (!api) return;
  const report = JSON.parse(callText('web_practice_scorm', Date.now()));
  api.LMSSetValue('cmi.core.score.min', '0');
  api.LMSSetValue('cmi.core.score.max', String(report.max));
  api.LMSSetValue('cmi.core.score.raw', String(report.score));
  for (const answer of report.interactions) {
    const written = JSON.stringify(answer);
    let [index, before] = scorm.interactions.get(answer.id) || [scorm.interactions.size, ''];
    if (before === written) continue;
    scorm.interactions.set(answer.id, [index, written]);
    const field = (name, value) => api.LMSSetValue(`cmi.interactions.${index}.${name}`, value);
    field('id', answer.id);
    field('type', answer.type);
    if (answer.time) field('time', answer.time);
    field('student_response', answer.response);
    field('correct_responses.0.pattern', answer.correct);
    field('result', answer.result);
    field('latency', answer.latency);
  }
  let status = 'incomplete';
  if (report.done) {
    const mastery = Number(api.LMSGetValue('cmi.student_data.mastery_score'));
    status = mastery > 0 && report.max ? (100 * report.score / report.max >= mastery ? 'passed' : 'failed') : 'completed';
  }
  api.LMSSetValue('cmi.core.lesson_status', status);
  api.LMSCommit('');
}

function scormFinish() {
  if (!scorm.api) return;
  scormReport();
  scorm.api.LMSFinish('');
  scorm.api = null;
}
