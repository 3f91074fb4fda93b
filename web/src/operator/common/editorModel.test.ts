import { describe, expect, it } from 'vitest';
import { canSubmit, editorStep, isDirty, openEditor, sameJson, type EditorEvent, type EditorState } from './editorModel';

type Copy = { title: string };
const blank: Copy = { title: '' };
const stored: Copy = { title: 'Amazing Grace' };
const typed = (title: string): EditorEvent<Copy> => ({ type: 'edit', change: (d) => ({ ...d, title }) });

const run = (start: EditorState<Copy>, events: EditorEvent<Copy>[]) => events.reduce(editorStep<Copy>, start);
const loading = () => openEditor(blank, true);
const loaded = () => run(loading(), [{ type: 'loaded', value: stored }]);

describe('editor model', () => {
  it.each<[string, EditorState<Copy>, EditorEvent<Copy>[], Partial<EditorState<Copy>>, { ready: boolean; dirty: boolean }]>([
    ['a new item is ready and clean', openEditor(blank, false), [], { phase: 'ready', draft: blank }, { ready: true, dirty: false }],
    ['a stored item loads before it can be saved', loading(), [], { phase: 'loading', draft: blank }, { ready: false, dirty: false }],
    ['typing while it loads changes nothing', loading(), [typed('x')], { phase: 'loading', draft: blank }, { ready: false, dirty: false }],
    ['the load becomes the copy and what was opened', loading(), [{ type: 'loaded', value: stored }], { phase: 'ready', draft: stored, opened: stored }, { ready: true, dirty: false }],
    ['a change after the load is unsaved', loaded(), [typed('Amazing')], { draft: { title: 'Amazing' } }, { ready: true, dirty: true }],
    ['a change undone is clean again', loaded(), [typed('A'), typed('Amazing Grace')], {}, { ready: true, dirty: false }],
    ['a late second answer never replaces edits', loaded(), [typed('Mine'), { type: 'loaded', value: { title: 'Old' } }], { draft: { title: 'Mine' } }, { ready: true, dirty: true }],
    ['a failed load offers nothing to save', loading(), [{ type: 'loadFailed', error: 'gone' }], { phase: 'failed', error: 'gone', draft: blank }, { ready: false, dirty: false }],
    ['typing after a failed load changes nothing', loading(), [{ type: 'loadFailed', error: 'gone' }, typed('x')], { draft: blank }, { ready: false, dirty: false }],
    ['a failure after the load is dropped', loaded(), [{ type: 'loadFailed', error: 'late' }], { phase: 'ready', error: null }, { ready: true, dirty: false }],
    ['a retry loads again', loading(), [{ type: 'loadFailed', error: 'gone' }, { type: 'retry' }], { phase: 'loading', error: null }, { ready: false, dirty: false }],
    ['a save on its way lets no other start', loaded(), [{ type: 'busy' }], { busy: true }, { ready: false, dirty: false }],
    ['a save makes what it stored the opened copy', loaded(), [typed('New'), { type: 'busy' }, { type: 'saved', value: { title: 'New' } }], { busy: false, opened: { title: 'New' } }, { ready: true, dirty: false }],
    ['a change typed during the save stays unsaved', loaded(), [typed('New'), { type: 'busy' }, typed('Newer'), { type: 'saved', value: { title: 'New' } }], { draft: { title: 'Newer' } }, { ready: true, dirty: true }],
    ['a failed save keeps the changes', loaded(), [typed('New'), { type: 'busy' }, { type: 'idle' }], { busy: false, opened: stored }, { ready: true, dirty: true }],
    ['no save starts while loading', loading(), [{ type: 'busy' }], { busy: false }, { ready: false, dirty: false }],
  ])('%s', (_name, start, events, expected, flags) => {
    const end = run(start, events);
    expect(end).toMatchObject(expected);
    expect({ ready: canSubmit(end), dirty: isDirty(end, sameJson) }).toEqual(flags);
  });
});
