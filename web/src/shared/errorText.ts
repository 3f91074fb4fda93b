// The text shown to the operator for a failed call: what follows the last "Error: ".
export function errorText(error: unknown, fallback: string): string {
  let message: string;
  if (error instanceof Error) message = error.message;
  else if (error && typeof error === 'object' && 'message' in error) message = String((error as { message: unknown }).message);
  else if (error === null || error === undefined) message = '';
  else message = String(error);
  const pieces = message.split('Error: ');
  const last = pieces[pieces.length - 1].trim();
  return last === '' ? fallback : last;
}

// "What failed: why", or "What failed." when the failure has no text.
export function failureText(what: string, error: unknown): string {
  const why = errorText(error, '');
  return why === '' ? `${what}.` : `${what}: ${why}`;
}
